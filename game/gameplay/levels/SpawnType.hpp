#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

// How the item made by a merge is kicked: in a random direction, or towards another item of its kind.
enum class SpawnType : std::int32_t { RandomSpawn = 0, ManagedSpawn = 1 };

inline constexpr std::array<SpawnType, 2> AllSpawnTypes{SpawnType::RandomSpawn, SpawnType::ManagedSpawn};

// The value's name; empty for a value outside the enumeration.
constexpr std::string_view ToString(SpawnType value) {
  switch (value) {
    case SpawnType::RandomSpawn: return "RandomSpawn";
    case SpawnType::ManagedSpawn: return "ManagedSpawn";
  }
  return {};
}

// The type with exactly this name; nothing for an unknown name.
constexpr std::optional<SpawnType> SpawnTypeFromString(std::string_view name) {
  for (SpawnType type : AllSpawnTypes)
    if (ToString(type) == name) return type;
  return std::nullopt;
}
