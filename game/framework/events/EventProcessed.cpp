#include "game/framework/events/EventProcessed.hpp"

#include <utility>

namespace Orvel {

EventProcessed::EventProcessed(std::shared_ptr<const Internal::AbstractEvent> innerEvent)
    : InnerEvent(std::move(innerEvent)) {}

}  // namespace Orvel
