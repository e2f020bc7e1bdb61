#include "game/screens/level/LevelIndexDisplay.hpp"

#include "engine/core/GameObject.hpp"
#include "game/framework/events/Records.hpp"
#include "game/framework/save/GameState.hpp"
#include "game/services/localization/LocalizationManager.hpp"

void LevelIndexDisplay::Awake() {
  text = gameObject().GetComponentInChildren<Engine::Text>(true);
  key = text ? text->text : std::string();
  Orvel::Event<LevelTransitionStarted>::AddListener(this, &LevelIndexDisplay::OnLevelTransitionStarted);
}

void LevelIndexDisplay::OnDestroy() {
  Orvel::Event<LevelTransitionStarted>::RemoveListener(this, &LevelIndexDisplay::OnLevelTransitionStarted);
}

void LevelIndexDisplay::OnEnable() { Refresh(); }

void LevelIndexDisplay::OnLevelTransitionStarted(const LevelTransitionStarted&) { Refresh(); }

void LevelIndexDisplay::Refresh() {
  if (!text) return;
  const int number = GameState::Default().Get<LevelIndexSavable>()->Value() + offset + 1;
  text->text = LocalizationManager::Format(key, number);
}
