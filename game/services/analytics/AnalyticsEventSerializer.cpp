/*
 * Turns a record marked as an analytics event into its name and parameter list, using the
 * description the record gives of itself.
 */
#include "game/services/analytics/AnalyticsEventSerializer.hpp"

namespace Analytics::Internal {

std::optional<AnalyticsSerializedEvent> AnalyticsEventSerializer::Serialize(const Orvel::EventProcessed& processed) {
  // A wrapper without a record gives none, just as an unmarked record does.
  if (!processed.InnerEvent) return std::nullopt;
  return Serialize(*processed.InnerEvent);
}

std::optional<AnalyticsSerializedEvent> AnalyticsEventSerializer::Serialize(
    const Orvel::Internal::AbstractEvent& record) {
  const Orvel::RecordInfo& info = record.Describe();
  if (!info.IsAnalyticsEvent) return std::nullopt;
  return AnalyticsSerializedEvent{std::string(info.Name), Orvel::AnalyticsParameters(record)};
}

}  // namespace Analytics::Internal
