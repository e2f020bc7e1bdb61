#include "game/framework/events/EventQueue.hpp"

#include <exception>
#include <utility>

#include "game/framework/events/EventProcessed.hpp"

namespace Orvel::Internal {

void EventQueue::DeliverNewWrapper(Record&& inner, std::exception_ptr& firstFailure) {
  Event<EventProcessed>::DeliverOwned(Record(MakeRecord<EventProcessed>(std::move(inner))), firstFailure);
}

void EventQueue::Drain(std::exception_ptr& firstFailure) noexcept {
  auto& queue = waiting.value;
  // Handlers append while this runs, so the vector may grow: each action is moved out before it runs.
  for (std::size_t next = 0; next < queue.size(); ++next) {
    Action action = std::move(queue[next]);
    Run([&action](std::exception_ptr& failure) { action.delivery(action.record, failure); }, firstFailure);
  }
  queue.clear();
}

void EventQueue::Append(Delivery delivery, Delivery processed, Record&& record) {
  if (processed == nullptr) {
    waiting.value.push_back(Action{delivery, std::move(record)});
    return;
  }
  waiting.value.push_back(Action{delivery, record});
  waiting.value.push_back(Action{processed, std::move(record)});
}

}  // namespace Orvel::Internal
