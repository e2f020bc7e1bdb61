// The two process-wide savable sets.
#include <memory>

#include "game/framework/save/GameState.hpp"
#include "game/framework/save/Settings.hpp"
#include "game/framework/save/TestHooks.hpp"

namespace {

std::unique_ptr<SavableSet>& SettingsSlot() {
  static std::unique_ptr<SavableSet> set;
  return set;
}

std::unique_ptr<SavableSet>& GameStateSlot() {
  static std::unique_ptr<SavableSet> set;
  return set;
}

SavableSet& Lazily(std::unique_ptr<SavableSet>& slot, const char* key) {
  if (!slot) slot = std::make_unique<SavableSet>(key);
  return *slot;
}

}  // namespace

SavableSet& Settings::Default() { return Lazily(SettingsSlot(), "DefaultSettings"); }

SavableSet& GameState::Default() { return Lazily(GameStateSlot(), "DefaultGameState"); }

void SaveSystem::Internal::ResetForTests() {
  SettingsSlot().reset();
  GameStateSlot().reset();
}
