#pragma once
#include <cstdint>
#include <string_view>

// Kind of collectible, which decides how it is obtained.
enum class CollectibleType : std::int32_t {
  None = 0,            // always counts as unlocked; nothing is stored for it
  RewardProgress = 1,  // obtained only as a reward
  Currency = 2,        // bought with currency through the random unlock
};

// The value's name; empty for a value outside the enumeration.
constexpr std::string_view ToString(CollectibleType value) {
  switch (value) {
    case CollectibleType::None: return "None";
    case CollectibleType::RewardProgress: return "RewardProgress";
    case CollectibleType::Currency: return "Currency";
  }
  return {};
}
