#pragma once
#include <optional>
#include <string>

#include "game/framework/save/CollectionSavable.hpp"
#include "game/framework/save/SingleValueSavable.hpp"
#include "game/framework/save/StoredCount.hpp"

// Progress, kept in GameState::Default(). The counts stay within 0 ... MaximumStoredCount (add to
// them with AddToCount); a stored value outside that range is damage.

// Soft-currency balance.
class CurrencySavable : public SingleValueSavable<int> {
  SNACK_SAVABLE(CurrencySavable)
 public:
  CurrencySavable() : SingleValueSavable(0) {}

 protected:
  std::optional<std::string> StoredValueProblem(const int& value) const override { return StoredCountProblem(value); }
};

// 0-based index of the level to play next.
class LevelIndexSavable : public SingleValueSavable<int> {
  SNACK_SAVABLE(LevelIndexSavable)
 public:
  LevelIndexSavable() : SingleValueSavable(0) {}

 protected:
  std::optional<std::string> StoredValueProblem(const int& value) const override { return StoredCountProblem(value); }
};

// The privacy policy was accepted.
class PolicyAcceptedSavable : public SingleValueSavable<bool> {
  SNACK_SAVABLE(PolicyAcceptedSavable)
 public:
  PolicyAcceptedSavable() : SingleValueSavable(false) {}
};

// Points towards the next reward.
class RewardProgressSavable : public SingleValueSavable<int> {
  SNACK_SAVABLE(RewardProgressSavable)
 public:
  RewardProgressSavable() : SingleValueSavable(0) {}

 protected:
  std::optional<std::string> StoredValueProblem(const int& value) const override { return StoredCountProblem(value); }
};

// Unique id of the collectible unlocked last.
class LastUnlockedCollectibleSavable : public SingleValueSavable<std::optional<std::string>> {
  SNACK_SAVABLE(LastUnlockedCollectibleSavable)
 public:
  LastUnlockedCollectibleSavable() : SingleValueSavable(std::string()) {}
};

// Id of the dinosaur skin in use.
class DinoSkeenSavable : public SingleValueSavable<std::optional<std::string>> {
  SNACK_SAVABLE(DinoSkeenSavable)
 public:
  DinoSkeenSavable() : SingleValueSavable(std::string("default")) {}
};

// Current price of unlocking a random collectible; 0 means not yet set.
class UnlockRandomCost : public SingleValueSavable<int> {
  SNACK_SAVABLE(UnlockRandomCost)
 public:
  UnlockRandomCost() : SingleValueSavable(0) {}

 protected:
  std::optional<std::string> StoredValueProblem(const int& value) const override { return StoredCountProblem(value); }
};
