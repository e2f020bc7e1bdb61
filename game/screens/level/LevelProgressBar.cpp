#include "game/screens/level/LevelProgressBar.hpp"

#include "game/framework/events/Records.hpp"

void LevelProgressBar::Awake() {
  ProgressBar::Awake();
  Orvel::Event<LevelStarted>::AddListener(this, &LevelProgressBar::OnLevelStarted);
  Orvel::Event<LevelProgressAdded>::AddListener(this, &LevelProgressBar::OnLevelProgressAdded);
}

void LevelProgressBar::OnDestroy() {
  ProgressBar::OnDestroy();
  Orvel::Event<LevelStarted>::RemoveListener(this, &LevelProgressBar::OnLevelStarted);
  Orvel::Event<LevelProgressAdded>::RemoveListener(this, &LevelProgressBar::OnLevelProgressAdded);
}

void LevelProgressBar::OnLevelStarted(const LevelStarted& record) {
  requiredProgress = record.RequiredProgress;
  Initialize(0.0f);
}

void LevelProgressBar::OnLevelProgressAdded(const LevelProgressAdded& record) {
  Set(static_cast<float>(record.TotalProgress) / static_cast<float>(requiredProgress));
}
