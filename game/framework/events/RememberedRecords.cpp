#include "game/framework/events/RememberedRecords.hpp"

#include "game/framework/events/EventQueue.hpp"

namespace Orvel::Internal {

std::vector<RememberedRecords::Forget>& RememberedRecords::List() {
  // Never destroyed: channels subscribe from static initialisers and unsubscribe from destructors.
  static auto* list = new std::vector<Forget>();
  return *list;
}

bool RememberedRecords::ForgetAll() {
  if (EventQueue::delivering) return false;
  for (const Forget forget : List()) forget();
  return true;
}

}  // namespace Orvel::Internal
