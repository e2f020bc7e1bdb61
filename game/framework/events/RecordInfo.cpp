#include "game/framework/events/RecordInfo.hpp"

namespace Orvel {

std::vector<std::pair<std::string, std::string>> AnalyticsParameters(const Internal::AbstractEvent& record) {
  std::vector<std::pair<std::string, std::string>> values;
  for (const AnalyticsParameterInfo& parameter : record.Describe().Parameters()) {
    values.emplace_back(std::string(parameter.Name), parameter.Format(record));
  }
  return values;
}

}  // namespace Orvel
