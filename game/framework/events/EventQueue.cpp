#include "game/framework/events/EventQueue.hpp"

#include <exception>
#include <utility>
#include <vector>

#include "game/framework/events/EventProcessed.hpp"
#include "game/framework/events/RecordPool.hpp"

namespace Orvel::Internal {

namespace {

struct Action {
  EventQueue::Delivery delivery;
  EventQueue::Record record;
};

// Constant-initialised and never destroyed: a publish from a static initialiser or destructor still
// finds a working queue.
template <class T>
union Immortal {
  constexpr Immortal() : value() {}
  ~Immortal() {}
  T value;
};

// Deliveries waiting behind the running one. The running delivery is not stored here but marked by
// `delivering`; it is the head of the queue in all but storage, so that a top-level publish without
// nested publishes touches no queue storage at all.
constinit Immortal<std::vector<Action>> waiting;
constinit bool delivering = false;

inline void Run(EventQueue::Delivery delivery, EventQueue::Record& record, std::exception_ptr& firstFailure) noexcept {
  try {
    delivery(record);
  } catch (...) {
    if (!firstFailure) firstFailure = std::current_exception();
  }
}

EventQueue::Record Wrap(EventQueue::Record&& record) {
  return std::allocate_shared<EventProcessed>(RecordAllocator<EventProcessed>(), std::move(record));
}

}  // namespace

void EventQueue::ProcessQueue(Delivery delivery, Record& record, std::exception_ptr& firstFailure) noexcept {
  delivering = true;
  Run(delivery, record, firstFailure);
  auto& queue = waiting.value;
  // Handlers append while this runs, so the vector may grow: each action is moved out before it runs.
  for (std::size_t next = 0; next < queue.size(); ++next) {
    Action action = std::move(queue[next]);
    Run(action.delivery, action.record, firstFailure);
  }
  queue.clear();
  delivering = false;
}

void EventQueue::Publish(Delivery delivery, Record&& record, bool wrapInProcessed) {
  const Delivery processed = &Event<EventProcessed>::Deliver;
  if (delivering) {
    // Nested: the record goes to the back of the queue, and its EventProcessed right behind it.
    if (!wrapInProcessed) {
      waiting.value.push_back(Action{delivery, std::move(record)});
      return;
    }
    waiting.value.push_back(Action{delivery, record});
    waiting.value.push_back(Action{processed, Wrap(std::move(record))});
    return;
  }
  // Top level: the record and its whole cascade, then EventProcessed of the record and its cascade.
  std::exception_ptr failure;
  if (!wrapInProcessed) {
    ProcessQueue(delivery, record, failure);
  } else {
    {
      // Released before the wrapper is made: the previous Last it holds after the delivery is
      // then released while its counts are settled, not straight after they were touched.
      Record delivered = record;
      ProcessQueue(delivery, delivered, failure);
    }
    try {
      Record wrapper = Wrap(std::move(record));
      ProcessQueue(processed, wrapper, failure);
    } catch (...) {  // the wrapper could not be allocated
      if (!failure) failure = std::current_exception();
    }
  }
  if (failure) std::rethrow_exception(failure);
}

void EventQueue::Queue(Delivery delivery, Record&& record) { Publish(delivery, std::move(record), false); }

}  // namespace Orvel::Internal
