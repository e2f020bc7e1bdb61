#pragma once
#include <exception>
#include <memory>

#include "game/framework/events/AbstractEvent.hpp"

namespace Orvel::Internal {

// The one process-wide first-in-first-out queue through which every record is delivered. A record
// published while another is being delivered is appended and delivered after it; a publish made
// outside any delivery runs the queue until it is empty.
class EventQueue {
 public:
  using Record = std::shared_ptr<const AbstractEvent>;
  // Delivers one record to every handler of its channel. It may take the record over (it becomes
  // its channel's Last) and leave the channel's previous Last in its place, to be released.
  using Delivery = void (*)(Record& record);

  // Publishes `record`, then EventProcessed wrapping it (unless `wrapInProcessed` is false, which is
  // how EventProcessed itself is published). While a delivery runs, both are only appended, the
  // wrapper right behind the record. Outside any delivery, the record and everything it causes are
  // delivered, then EventProcessed and everything that causes, before this returns.
  //
  // A handler that throws stops nothing else: the other handlers of its record still get it, the
  // failed delivery leaves the head, everything queued behind it is still delivered in order, and
  // EventProcessed is still published, so analytics sees every published record exactly once. Then
  // the first exception is rethrown here, to the top-level publisher. Draining first keeps the
  // promise that a top-level publish returns only after its whole cascade was delivered, and leaves
  // nothing stranded in the queue for some unrelated later publish to deliver out of its context.
  // Exceptions after the first one are dropped.
  static void Publish(Delivery delivery, Record&& record, bool wrapInProcessed);

  // Publishes `record` without an EventProcessed wrapper.
  static void Queue(Delivery delivery, Record&& record);

 private:
  // Runs `record`'s delivery, then every delivery queued behind it, until none is left; keeps the
  // first exception a delivery threw.
  static void ProcessQueue(Delivery delivery, Record& record, std::exception_ptr& firstFailure) noexcept;
};

}  // namespace Orvel::Internal
