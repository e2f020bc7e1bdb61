#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.hpp"

// Registers the global analytics parameters on its first frame: "Currency" and "LevelIndex" from
// the saved game, then, when the game has a collection, "UnlockProgress": the share of the
// collectibles that count (those that can be unlocked) which are unlocked, with two decimals.
class TemplateAnalyticsParameters : public Engine::Component {
 public:
  // Unique ids of the collectibles that count for the unlock progress (those whose type is not
  // None) and whether the game has a collection at all: set by the composition, which sees it.
  std::vector<std::string> unlocks;
  bool hasCollection = false;

  // "0.25", "1.00"; "0.00" when nothing counts (a share of nothing is none, not a division by 0).
  static std::string FormatUnlockProgress(int unlocked, int total);
  std::string UnlockProgress() const;

 protected:
  void Start() override;
};
