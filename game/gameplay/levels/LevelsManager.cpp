#include "game/gameplay/levels/LevelsManager.hpp"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Random.hpp"
#include "game/framework/save/GameState.hpp"
#include "game/gameplay/controller/Game.hpp"
#include "game/gameplay/levels/LevelValidation.hpp"

void LevelsManager::Awake() {
  Orvel::Event<LevelTransitionStarted>::AddListener(this, &LevelsManager::OnLevelTransitionStarted);
  Orvel::Event<LevelStartRequested>::AddListener(this, &LevelsManager::OnLevelStartRequested);
}

void LevelsManager::OnDestroy() {
  Orvel::Event<LevelTransitionStarted>::RemoveListener(this, &LevelsManager::OnLevelTransitionStarted);
  Orvel::Event<LevelStartRequested>::RemoveListener(this, &LevelsManager::OnLevelStartRequested);
}

void LevelsManager::Start() { Spawn(); }

void LevelsManager::OnLevelTransitionStarted(const LevelTransitionStarted&) {
  if (Game* game = Game::Instance()) game->DestroyAllItems();
  Spawn();
}

void LevelsManager::OnLevelStartRequested(const LevelStartRequested& record) {
  LevelStarted(record.Index, 1, 1.0f).Invoke();
}

void LevelsManager::Spawn() {
  const int levelIndex = GameState::Default().Get<LevelIndexSavable>()->Value();
  LevelSpawned(&GetCustomLevel(levelIndex)).Invoke();
}

CustomLevel& LevelsManager::GetCustomLevel(int levelIndex) {
  if (testLevel) return *testLevel;
  if (customLevels.empty()) throw std::logic_error("LevelsManager: no level definitions and no test level");
  // A negative index cannot come from the save system; treat it as the first level.
  if (levelIndex < 0) levelIndex = 0;
  if (static_cast<std::size_t>(levelIndex) < customLevels.size()) return *customLevels[levelIndex];
  return *customLevels[GetRandomLevel()];
}

int LevelsManager::GetRandomLevel() {
  const int count = static_cast<int>(customLevels.size());
  if (count == 0) throw std::logic_error("LevelsManager: no level definitions to draw from");
  const int first = count > RandomExemptLevels ? RandomExemptLevels : 0;

  // Drawing once among the allowed candidates is the same uniform choice as drawing again until a
  // pick is allowed, and it cannot loop. A short list allows back the oldest recent picks first.
  const int candidates = count - first;
  const int avoided = std::min({static_cast<int>(playedLevels.size()), RecentPicksAvoided, candidates - 1});
  std::vector<int> allowed;
  for (int index = first; index < count; ++index)
    if (std::find(playedLevels.end() - avoided, playedLevels.end(), index) == playedLevels.end())
      allowed.push_back(index);
  const int pick = allowed[Engine::Random::Range(0, static_cast<int>(allowed.size()))];

  playedLevels.push_back(pick);
  while (playedLevels.size() > static_cast<std::size_t>(RecentPicksAvoided)) playedLevels.pop_front();
  return pick;
}
