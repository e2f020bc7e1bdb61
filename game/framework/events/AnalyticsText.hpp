#pragma once
#include <concepts>
#include <string>
#include <string_view>
#include <type_traits>

// How a record member's value is written as an analytics parameter.
namespace Orvel {

inline std::string ToAnalyticsText(std::string_view text) { return std::string(text); }
inline std::string ToAnalyticsText(const std::string& text) { return text; }
inline std::string ToAnalyticsText(bool value) { return value ? "true" : "false"; }
std::string ToAnalyticsText(float value);  // shortest text that reads back as the same float
std::string ToAnalyticsText(double value);

template <std::integral Integer>
requires(!std::same_as<Integer, bool>) std::string ToAnalyticsText(Integer value) { return std::to_string(value); }

// Enumerations are written by the name of their value (found through the ToString next to each
// enumeration); a value outside the enumeration has no name and is written as its number.
template <class Enum>
requires std::is_enum_v<Enum> && requires(Enum value) {
  { ToString(value) } -> std::convertible_to<std::string_view>;
}
std::string ToAnalyticsText(Enum value) {
  const std::string_view name = ToString(value);
  if (name.empty()) return std::to_string(static_cast<std::underlying_type_t<Enum>>(value));
  return std::string(name);
}

}  // namespace Orvel
