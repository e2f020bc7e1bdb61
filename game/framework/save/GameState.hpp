#pragma once
#include "game/framework/save/GameStateSavables.hpp"
#include "game/framework/save/SavableSet.hpp"

// The player's progress.
class GameState {
 public:
  // The set under "DefaultGameState", created and loaded at first use; lives for the whole run.
  static SavableSet& Default();
};
