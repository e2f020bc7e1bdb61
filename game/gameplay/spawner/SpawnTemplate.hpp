#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

// The start layouts of the table. The number in each name is how many positions the layout has.
enum class SpawnTemplate : std::int32_t {
  twoInRow_6max = 0,
  threeInRow_9max = 1,
  threeInRow_12max = 2,
  x_5max = 3,
  square_8max = 4,
  rhomb_4max = 5,
  plus_5max = 6,
  oneRow_3max = 7,
  twoRows_6max = 8,
  oneColunn_3max = 9,
  twoColumns_6max = 10,
};

inline constexpr std::array<SpawnTemplate, 11> AllSpawnTemplates{
    SpawnTemplate::twoInRow_6max,  SpawnTemplate::threeInRow_9max, SpawnTemplate::threeInRow_12max,
    SpawnTemplate::x_5max,         SpawnTemplate::square_8max,     SpawnTemplate::rhomb_4max,
    SpawnTemplate::plus_5max,      SpawnTemplate::oneRow_3max,     SpawnTemplate::twoRows_6max,
    SpawnTemplate::oneColunn_3max, SpawnTemplate::twoColumns_6max};

// The value's name ("threeInRow_9max", ...); empty for a value outside the enumeration.
constexpr std::string_view ToString(SpawnTemplate value) {
  switch (value) {
    case SpawnTemplate::twoInRow_6max: return "twoInRow_6max";
    case SpawnTemplate::threeInRow_9max: return "threeInRow_9max";
    case SpawnTemplate::threeInRow_12max: return "threeInRow_12max";
    case SpawnTemplate::x_5max: return "x_5max";
    case SpawnTemplate::square_8max: return "square_8max";
    case SpawnTemplate::rhomb_4max: return "rhomb_4max";
    case SpawnTemplate::plus_5max: return "plus_5max";
    case SpawnTemplate::oneRow_3max: return "oneRow_3max";
    case SpawnTemplate::twoRows_6max: return "twoRows_6max";
    case SpawnTemplate::oneColunn_3max: return "oneColunn_3max";
    case SpawnTemplate::twoColumns_6max: return "twoColumns_6max";
  }
  return {};
}

// The layout with exactly this name; nothing for an unknown name.
constexpr std::optional<SpawnTemplate> SpawnTemplateFromString(std::string_view name) {
  for (SpawnTemplate t : AllSpawnTemplates)
    if (ToString(t) == name) return t;
  return std::nullopt;
}
