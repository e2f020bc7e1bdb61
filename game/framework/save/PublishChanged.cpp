#include "game/framework/save/PublishChanged.hpp"

#include "game/framework/events/Records.hpp"

namespace SaveSystem::Internal {

void PublishChanged(Savable* savable) { SavableChanged(savable).Invoke(); }

}  // namespace SaveSystem::Internal
