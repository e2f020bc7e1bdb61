#pragma once

namespace Orvel {

struct RecordInfo;

namespace Internal {

// Base of every record, under which a record is handled without knowing its concrete type
// (for example EventProcessed::InnerEvent).
class AbstractEvent {
 public:
  virtual ~AbstractEvent() = default;

  // What the analytics layer may know of the record's run-time class: its name, whether it is an
  // analytics event, and its marked members.
  virtual const RecordInfo& Describe() const = 0;

 protected:
  AbstractEvent() = default;
  AbstractEvent(const AbstractEvent&) = default;
  AbstractEvent& operator=(const AbstractEvent&) = default;
};

}  // namespace Internal
}  // namespace Orvel
