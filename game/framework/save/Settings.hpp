#pragma once
#include "game/framework/save/SavableSet.hpp"
#include "game/framework/save/SettingsSavables.hpp"

// The player's settings.
class Settings {
 public:
  // The set under "DefaultSettings", created and loaded at first use; lives for the whole run.
  static SavableSet& Default();
};
