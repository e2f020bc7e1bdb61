#pragma once
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

// A wall-clock date and time in the device's time zone.
struct LocalDateTime {
  int year = 1, month = 1, day = 1;  // month 1-12, day 1-31
  int hour = 0, minute = 0, second = 0;

  std::chrono::year_month_day Date() const {
    return std::chrono::year_month_day{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                                       std::chrono::day{static_cast<unsigned>(day)}};
  }
  bool operator==(const LocalDateTime&) const = default;

  // The instant in the platform's time zone (the TZ setting, the system's zone, the browser's).
  static LocalDateTime Of(std::chrono::system_clock::time_point instant);

  // "MM/dd/yyyy HH:mm:ss" with ASCII digits whatever the locale, e.g. "12/17/2026 17:54:50".
  std::string ToInvariantText() const;
  // Reads exactly that form back; nothing for any other text or a date that does not exist
  // (02/30/2027, 13/01/2026, 24:00:00).
  static std::optional<LocalDateTime> ParseInvariantText(std::string_view text);
};

}  // namespace Engine
