#include "game/framework/events/EventQueue.hpp"

#include <exception>
#include <new>
#include <utility>

#include "game/framework/events/EventProcessed.hpp"

namespace Orvel::Internal {

void EventQueue::DeliverWrapper(Record&& inner) {
  Record& last = Event<EventProcessed>::channel().last;
  if (!last || !last.Unseen()) {
    Event<EventProcessed>::DeliverOwned(Record(MakeRecord<EventProcessed>(std::move(inner))));
    return;
  }
  RecordBox& box = *last.Box();
  auto* wrapper = const_cast<EventProcessed*>(static_cast<const EventProcessed*>(box.record));
  wrapper->~EventProcessed();
  const EventProcessed* rebuilt = ::new (static_cast<void*>(wrapper)) EventProcessed(std::move(inner));
  box.record = rebuilt;
  unwrapped.value.reset();  // as in SetLast: a built wrapper is Last now
  Event<EventProcessed>::channel().listeners.CallAll(*rebuilt, rebuilt);
}

void EventQueue::Drain(std::exception_ptr& firstFailure) noexcept {
  auto& queue = waiting.value;
  // Handlers append while this runs, so the vector may grow: each action is moved out before it runs.
  for (std::size_t next = 0; next < queue.size(); ++next) {
    Action action = std::move(queue[next]);
    Run([&action] { action.delivery(action.record); }, firstFailure);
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
