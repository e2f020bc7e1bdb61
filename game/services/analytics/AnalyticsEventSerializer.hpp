#pragma once
#include <optional>
#include <string>

#include "game/framework/events/AnalyticsRecords.hpp"
#include "game/framework/events/EventProcessed.hpp"

namespace Analytics::Internal {

// An analytics event as it leaves the game: its id and its text parameters, in order.
struct AnalyticsSerializedEvent {
  std::string EventId;
  AnalyticsParameterList Parameters;
};

// Turns a delivered record into an analytics event. Which records are events and which of their
// members are parameters is declared next to each record class (its RecordInfo): the class name
// is the event id, and each marked member is a parameter named exactly as the member, written as
// decimal digits, "true"/"false", the enumeration value's name or the text itself.
class AnalyticsEventSerializer {
 public:
  // None when the wrapped record's class does not carry the analytics-event marker.
  static std::optional<AnalyticsSerializedEvent> Serialize(const Orvel::EventProcessed& processed);
  static std::optional<AnalyticsSerializedEvent> Serialize(const Orvel::Internal::AbstractEvent& record);
};

}  // namespace Analytics::Internal
