#pragma once
#include <cstdint>
#include <string_view>

// How a level ended.
enum class LevelResult : std::int32_t { Failed = 0, Completed = 1, Exited = 2 };

// The value's name; empty for a value outside the enumeration.
constexpr std::string_view ToString(LevelResult value) {
  switch (value) {
    case LevelResult::Failed: return "Failed";
    case LevelResult::Completed: return "Completed";
    case LevelResult::Exited: return "Exited";
  }
  return {};
}
