#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

// The snacks, in merge order: two of one kind make the next, and the last kind (Pie) is the win item.
enum class ItemType : std::int32_t {
  Cookie = 0,
  Muffin,
  CupCake,
  Donut,
  Pancake,
  Waffle,
  BlueberryCheesecake,
  PieceOfCake,
  Pie,
};

// Every kind, lowest first.
inline constexpr std::array<ItemType, 9> AllItemTypes{ItemType::Cookie,
                                                      ItemType::Muffin,
                                                      ItemType::CupCake,
                                                      ItemType::Donut,
                                                      ItemType::Pancake,
                                                      ItemType::Waffle,
                                                      ItemType::BlueberryCheesecake,
                                                      ItemType::PieceOfCake,
                                                      ItemType::Pie};

inline constexpr std::int32_t ItemTypeCount = static_cast<std::int32_t>(AllItemTypes.size());

// The value's name ("Cookie", "BlueberryCheesecake", ...); empty for a value outside the enumeration.
constexpr std::string_view ToString(ItemType value) {
  switch (value) {
    case ItemType::Cookie: return "Cookie";
    case ItemType::Muffin: return "Muffin";
    case ItemType::CupCake: return "CupCake";
    case ItemType::Donut: return "Donut";
    case ItemType::Pancake: return "Pancake";
    case ItemType::Waffle: return "Waffle";
    case ItemType::BlueberryCheesecake: return "BlueberryCheesecake";
    case ItemType::PieceOfCake: return "PieceOfCake";
    case ItemType::Pie: return "Pie";
  }
  return {};
}

// The kind with exactly this name; nothing for an unknown name (names are case-sensitive).
constexpr std::optional<ItemType> ItemTypeFromString(std::string_view name) {
  for (ItemType type : AllItemTypes)
    if (ToString(type) == name) return type;
  return std::nullopt;
}

// The kind with this number; nothing outside 0..8.
constexpr std::optional<ItemType> ItemTypeFromInt(std::int32_t value) {
  if (value < 0 || value >= ItemTypeCount) return std::nullopt;
  return static_cast<ItemType>(value);
}

// The kind two of this kind merge into; nothing for the last kind.
constexpr std::optional<ItemType> NextItemType(ItemType type) {
  return ItemTypeFromInt(static_cast<std::int32_t>(type) + 1);
}
