#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

// The rules of a level: plain, with a draining health bar, or with a limited number of launches.
// "WihtShots" is spelled as the stored level data and the analytics spell it.
enum class GameType : std::int32_t { Classic = 0, WithHealth = 1, WihtShots = 2 };

inline constexpr std::array<GameType, 3> AllGameTypes{GameType::Classic, GameType::WithHealth, GameType::WihtShots};

// The value's name; empty for a value outside the enumeration.
constexpr std::string_view ToString(GameType value) {
  switch (value) {
    case GameType::Classic: return "Classic";
    case GameType::WithHealth: return "WithHealth";
    case GameType::WihtShots: return "WihtShots";
  }
  return {};
}

// The type with exactly this name; nothing for an unknown name.
constexpr std::optional<GameType> GameTypeFromString(std::string_view name) {
  for (GameType type : AllGameTypes)
    if (ToString(type) == name) return type;
  return std::nullopt;
}
