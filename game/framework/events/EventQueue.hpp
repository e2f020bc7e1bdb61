#pragma once
#include <exception>
#include <vector>

#include "game/framework/events/AbstractEvent.hpp"
#include "game/framework/events/RecordRef.hpp"

namespace Orvel {
template <class T>
class Event;
class EventProcessed;
}  // namespace Orvel

namespace Orvel::Internal {

// The one process-wide first-in-first-out queue through which every record is delivered. A record
// published while another is being delivered is appended and delivered after it, its EventProcessed
// right behind; a publish made outside any delivery runs the queue until it is empty.
//
// The wrapper is made when its turn comes, and only if EventProcessed then has a listener; if not,
// the bus just keeps the inner record and Event<EventProcessed>::Last builds the wrapper when first
// read. Either way Last is the EventProcessed whose delivery began most recently.
//
// A handler that throws stops nothing else: the other handlers of its record still get it, the
// failed delivery leaves the head, everything queued behind it is still delivered in order, and
// EventProcessed is still published, so analytics sees every published record exactly once. Then
// the first exception is rethrown to the top-level publisher. Draining first keeps the promise that
// a top-level publish returns only after its whole cascade was delivered, and leaves nothing
// stranded in the queue for some unrelated later publish to deliver out of its context. Exceptions
// after the first one are dropped.
class EventQueue {
 public:
  using Record = RecordRef;
  // Delivers one record to every handler of its channel. A record's own delivery leaves `record` as
  // it was (Last gets a reference); EventProcessed's takes it over, as the queue needs it no more then.
  // A handler's exception goes to `firstFailure` unless that holds one already.
  using Delivery = void (*)(Record& record, std::exception_ptr& firstFailure);

 private:
  template <class>
  friend class Orvel::Event;
  friend class RememberedRecords;

  struct Action {
    Delivery delivery;
    Record record;
  };

  // Constant-initialised and never destroyed: a publish from a static initialiser or destructor
  // still finds a working queue.
  template <class T>
  union Immortal {
    constexpr Immortal() : value() {}
    ~Immortal() {}
    T value;
  };

  // Deliveries waiting behind the running one. The running delivery is not stored here but marked by
  // `delivering`; it is the head of the queue in all but storage, so that a top-level publish without
  // nested publishes touches no queue storage at all.
  static Immortal<std::vector<Action>> waiting;
  static bool delivering;
  // The inner record of the latest EventProcessed when that one was not built (Event::Last).
  static Immortal<Record> unwrapped;

  // Outside any delivery: `deliver(failure)` and the cascade it causes, then `processed(failure)`
  // (EventProcessed of the record) and the cascade that causes. One exception_ptr serves the whole
  // publish: handlers' exceptions are kept in it as they happen, not rethrown delivery by delivery.
  template <class Deliver, class DeliverProcessed>
  [[gnu::always_inline]] static void PublishNow(Deliver deliver, DeliverProcessed processed) {
    std::exception_ptr failure;
    delivering = true;
    Run(deliver, failure);
    if (!waiting.value.empty()) Drain(failure);
    Run(processed, failure);
    if (!waiting.value.empty()) Drain(failure);
    delivering = false;
    if (failure) std::rethrow_exception(failure);
  }

  // Runs one delivery, keeping the first exception of a handler or of the delivery itself (a wrapper
  // that could not be made).
  template <class Deliver>
  static void Run(Deliver deliver, std::exception_ptr& firstFailure) noexcept {
    try {
      deliver(firstFailure);
    } catch (...) {
      if (!firstFailure) firstFailure = std::current_exception();
    }
  }

  // While a delivery runs: `record` goes to the back of the queue, its EventProcessed right behind
  // (unless `processed` is null).
  static void Append(Delivery delivery, Delivery processed, Record&& record);
  // Runs every waiting delivery, including those appended meanwhile, until none is left.
  static void Drain(std::exception_ptr& firstFailure) noexcept;

  // Builds a new EventProcessed wrapping `inner`, which it takes over, and delivers it.
  static void DeliverNewWrapper(Record&& inner, std::exception_ptr& firstFailure);
};

constinit inline EventQueue::Immortal<std::vector<EventQueue::Action>> EventQueue::waiting;
constinit inline bool EventQueue::delivering = false;
constinit inline EventQueue::Immortal<EventQueue::Record> EventQueue::unwrapped;

}  // namespace Orvel::Internal
