#pragma once
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

// Counts the game keeps (the balance, the level index, reward progress, the unlock price) stay
// within 0 ... MaximumStoredCount: far above anything reachable in play, and low enough that showing
// "index + 1" or doubling a balance never leaves int.
inline constexpr int MaximumStoredCount = 1'000'000'000;

// value + amount, held within 0 ... MaximumStoredCount: every addition to a stored count goes through
// here, so that no sum can wrap round.
constexpr int AddToCount(int value, int amount) {
  const std::int64_t sum = static_cast<std::int64_t>(value) + amount;
  return static_cast<int>(std::clamp<std::int64_t>(sum, 0, MaximumStoredCount));
}

// The complaint about a stored count outside that range, or nothing.
inline std::optional<std::string> StoredCountProblem(int value) {
  if (value >= 0 && value <= MaximumStoredCount) return std::nullopt;
  return "expected a count from 0 to " + std::to_string(MaximumStoredCount) + ", found " + std::to_string(value);
}
