#include "game/framework/events/EventQueue.hpp"

#include <exception>
#include <new>
#include <utility>

#include "game/framework/events/EventProcessed.hpp"
#include "game/framework/events/RecordPool.hpp"

namespace Orvel::Internal {

EventProcessed* EventQueue::ReusableWrapper() {
  const Record& last = Event<EventProcessed>::channel().last;
  if (!last || wrapperHandedOut || last.use_count() != 1) return nullptr;
  return const_cast<EventProcessed*>(static_cast<const EventProcessed*>(last.get()));
}

void EventQueue::DeliverRebuiltWrapper(const EventProcessed& wrapper) {
  unwrapped.value.Reset();  // as SetLast: a built wrapper is Last now
  Event<EventProcessed>::channel().listeners.CallAll(wrapper);
}

// A wrapper is immutable for everyone who can see it; one that nobody else can see is rebuilt in
// place, which saves making a block and the count traffic of moving it into Last and dropping the
// previous one.
void EventQueue::DeliverWrapper(Record&& inner) {
  if (EventProcessed* wrapper = ReusableWrapper()) {
    wrapper->~EventProcessed();
    DeliverRebuiltWrapper(*::new (static_cast<void*>(wrapper)) EventProcessed(std::move(inner)));
    return;
  }
  wrapperHandedOut = false;
  Event<EventProcessed>::DeliverRunning(
      std::allocate_shared<EventProcessed>(RecordAllocator<EventProcessed>(), std::move(inner)));
}

void EventQueue::DeliverWrapper(HeldRecord& held) {
  if (EventProcessed* wrapper = ReusableWrapper()) {
    wrapper->~EventProcessed();
    DeliverRebuiltWrapper(*::new (static_cast<void*>(wrapper)) EventProcessed(held.Take()));
    return;
  }
  wrapperHandedOut = false;
  Event<EventProcessed>::DeliverRunning(
      std::allocate_shared<EventProcessed>(RecordAllocator<EventProcessed>(), held.Take()));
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

void EventQueue::Publish(Delivery delivery, Record&& record, bool wrapInProcessed) {
  const Delivery processed = wrapInProcessed ? &Event<EventProcessed>::DeliverWrapperOf : nullptr;
  if (delivering) {
    Append(delivery, processed, std::move(record));
    return;
  }
  // The delivery only copies the record (into Last), so it is still here for the wrapper.
  PublishNow([delivery, &record] { delivery(record); },
             [processed, &record] {
               if (processed != nullptr) processed(record);
             });
}

void EventQueue::Queue(Delivery delivery, Record&& record) { Publish(delivery, std::move(record), false); }

}  // namespace Orvel::Internal
