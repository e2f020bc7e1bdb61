#include "engine/core/LocalDate.hpp"

#include <cstdio>
#include <ctime>

namespace Engine {

LocalDateTime LocalDateTime::Of(std::chrono::system_clock::time_point instant) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(instant);
  std::tm local{};
  localtime_r(&seconds, &local);
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

std::string LocalDateTime::ToInvariantText() const {
  char text[40];
  std::snprintf(text, sizeof text, "%02d/%02d/%04d %02d:%02d:%02d", month, day, year, hour, minute, second);
  return text;
}

std::optional<LocalDateTime> LocalDateTime::ParseInvariantText(std::string_view text) {
  // MM/dd/yyyy HH:mm:ss: 19 characters, separators at fixed places, digits everywhere else.
  static constexpr std::string_view shape = "00/00/0000 00:00:00";
  if (text.size() != shape.size()) return std::nullopt;
  for (std::size_t i = 0; i < shape.size(); ++i) {
    const bool digit = text[i] >= '0' && text[i] <= '9';
    if (shape[i] == '0' ? !digit : text[i] != shape[i]) return std::nullopt;
  }
  auto number = [&](std::size_t at, std::size_t length) {
    int value = 0;
    for (std::size_t i = at; i < at + length; ++i) value = value * 10 + (text[i] - '0');
    return value;
  };
  LocalDateTime parsed{number(6, 4), number(0, 2), number(3, 2), number(11, 2), number(14, 2), number(17, 2)};
  if (parsed.year < 1 || !parsed.Date().ok() || parsed.hour > 23 || parsed.minute > 59 || parsed.second > 59)
    return std::nullopt;
  return parsed;
}

}  // namespace Engine
