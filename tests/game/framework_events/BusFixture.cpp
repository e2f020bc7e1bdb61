#include "BusFixture.hpp"

#include "game/framework/events/RecordInfo.hpp"

std::string Label(const Orvel::Internal::AbstractEvent& record) {
  if (const auto* processed = dynamic_cast<const Orvel::EventProcessed*>(&record)) {
    return "EventProcessed(" + Label(*processed->InnerEvent) + ")";
  }
  std::string label(record.Describe().Name);
  for (const auto& [name, value] : Orvel::AnalyticsParameters(record)) label += value;
  return label;
}
