#pragma once
#include <vector>

#include "game/framework/events/AbstractEvent.hpp"
#include "game/framework/events/HandlerList.hpp"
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
  using Delivery = void (*)(Record& record);

 private:
  template <class>
  friend class Orvel::Event;
  friend class RememberedRecords;
  friend class HandlerList;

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
  // A handler or a delivery of the running top-level publish threw; its first exception is kept
  // aside (KeepFailure) until the publish rethrows it. Only a flag is read on every publish.
  static bool failed;

  // Outside any delivery: `deliver()` and the cascade it causes, then `processed()` (EventProcessed
  // of the record) and the cascade that causes; then the first exception of all of them is rethrown.
  template <class Deliver, class DeliverProcessed>
  [[gnu::always_inline]] static void PublishNow(Deliver deliver, DeliverProcessed processed) {
    delivering = true;
    Run(deliver);
    if (!waiting.value.empty()) [[unlikely]] Drain();
    Run(processed);
    if (!waiting.value.empty()) [[unlikely]] Drain();
    delivering = false;
    if (failed || HandlerList::AnyRetired()) [[unlikely]] Finish();
  }

  // Runs one delivery, keeping the first exception of a handler or of the delivery itself (a wrapper
  // that could not be made).
  template <class Deliver>
  static void Run(Deliver deliver) noexcept {
    try {
      deliver();
    } catch (...) {
      KeepFailure();
    }
  }

  // Keeps the exception being handled unless the running publish holds one already.
  [[gnu::cold]] [[gnu::noinline]] static void KeepFailure() noexcept;
  // After a top-level publish: frees the listener lists it replaced and rethrows its first exception.
  [[gnu::cold]] [[gnu::noinline]] static void Finish();

  // While a delivery runs: a record goes to the back of the queue, with the reference it comes with;
  // the second form appends its EventProcessed right behind it, with a reference of its own.
  static void Append(Delivery delivery, Record&& record);
  static void Append(Delivery delivery, Record&& record, Delivery processed, Record&& processedRecord);
  // Runs every waiting delivery, including those appended meanwhile, until none is left.
  static void Drain() noexcept;

  // Builds a new EventProcessed wrapping `inner`, whose reference it takes over, and delivers it.
  static void DeliverNewWrapper(RecordBox* inner);
};

constinit inline EventQueue::Immortal<std::vector<EventQueue::Action>> EventQueue::waiting;
constinit inline bool EventQueue::delivering = false;
constinit inline EventQueue::Immortal<EventQueue::Record> EventQueue::unwrapped;
constinit inline bool EventQueue::failed = false;

}  // namespace Orvel::Internal
