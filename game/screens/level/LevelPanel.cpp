#include "game/screens/level/LevelPanel.hpp"

#include "engine/core/GameObject.hpp"
#include "game/framework/events/Records.hpp"

void LevelPanel::Awake() {
  Orvel::Event<LevelStarted>::AddListener(this, &LevelPanel::OnLevelStarted);
  Orvel::Event<LevelProgressAdded>::AddListener(this, &LevelPanel::OnLevelProgressAdded);
  Orvel::Event<LevelFinished>::AddListener(this, &LevelPanel::OnLevelFinished);
  Orvel::Event<ReviveUsed>::AddListener(this, &LevelPanel::OnReviveUsed);
  Orvel::Event<LevelWin>::AddListener(this, &LevelPanel::OnLevelWin);
  Orvel::Event<LevelLoss>::AddListener(this, &LevelPanel::OnLevelLoss);
}

void LevelPanel::OnDestroy() {
  Orvel::Event<LevelStarted>::RemoveListener(this, &LevelPanel::OnLevelStarted);
  Orvel::Event<LevelProgressAdded>::RemoveListener(this, &LevelPanel::OnLevelProgressAdded);
  Orvel::Event<LevelFinished>::RemoveListener(this, &LevelPanel::OnLevelFinished);
  Orvel::Event<ReviveUsed>::RemoveListener(this, &LevelPanel::OnReviveUsed);
  Orvel::Event<LevelWin>::RemoveListener(this, &LevelPanel::OnLevelWin);
  Orvel::Event<LevelLoss>::RemoveListener(this, &LevelPanel::OnLevelLoss);
}

void LevelPanel::OnLevelStarted(const LevelStarted&) {
  if (backButton) backButton->gameObject().SetActive(true);
  Show(true);
}

// While the end is played out the level can no longer be abandoned (a win cannot become an exit).
void LevelPanel::OnLevelWin(const LevelWin&) {
  if (backButton) backButton->gameObject().SetActive(false);
}

void LevelPanel::OnLevelLoss(const LevelLoss&) {
  if (backButton) backButton->gameObject().SetActive(false);
}

void LevelPanel::OnLevelFinished(const LevelFinished&) { Hide(true); }

void LevelPanel::OnReviveUsed(const ReviveUsed&) { Show(true); }

void LevelPanel::OnLevelProgressAdded(const LevelProgressAdded& record) {
  if (record.TotalProgress == record.RequiredProgress) Hide(true);
}
