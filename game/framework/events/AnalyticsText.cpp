#include "game/framework/events/AnalyticsText.hpp"

#include <charconv>

namespace Orvel {

namespace {
template <class Floating>
std::string ShortestText(Floating value) {
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}
}  // namespace

std::string ToAnalyticsText(float value) { return ShortestText(value); }
std::string ToAnalyticsText(double value) { return ShortestText(value); }

}  // namespace Orvel
