/*
 * Covers the screen between levels. Three records lead to Show, and from there the panel runs
 * itself: OnShow publishes LevelTransitionStarted and asks for the hide, and OnHide ends the pause
 * and publishes LevelTransitionFinished.
 */
#include "game/screens/summary/LevelTransitionPanel.hpp"

#include "game/framework/events/Records.hpp"

void LevelTransitionPanel::Awake() {
  Orvel::Event<LevelSummaryFinished>::AddListener(this, &LevelTransitionPanel::OnLevelSummaryFinished);
  Orvel::Event<ReviveDeclined>::AddListener(this, &LevelTransitionPanel::OnReviveDeclined);
  Orvel::Event<LevelFinished>::AddListener(this, &LevelTransitionPanel::OnLevelFinished);
}

void LevelTransitionPanel::OnDestroy() {
  Orvel::Event<LevelSummaryFinished>::RemoveListener(this, &LevelTransitionPanel::OnLevelSummaryFinished);
  Orvel::Event<ReviveDeclined>::RemoveListener(this, &LevelTransitionPanel::OnReviveDeclined);
  Orvel::Event<LevelFinished>::RemoveListener(this, &LevelTransitionPanel::OnLevelFinished);
}

void LevelTransitionPanel::OnLevelSummaryFinished(const LevelSummaryFinished&) { Show(true); }
void LevelTransitionPanel::OnReviveDeclined(const ReviveDeclined&) { Show(true); }

void LevelTransitionPanel::OnLevelFinished(const LevelFinished& record) {
  // Other results do not start the cover here: a completed level reaches it through
  // LevelSummaryFinished, and a declined revive through ReviveDeclined.
  if (record.LevelResult == LevelResult::Exited) Show(true);
}

void LevelTransitionPanel::OnShow() {
  Panel::OnShow();
  // Published before the hide begins, so that listeners can change the level while it is still
  // covered.
  LevelTransitionStarted().Invoke();
  Hide(true);
}

void LevelTransitionPanel::OnHide() {
  Panel::OnHide();
  if (!wasShown) return;
  PauseToggled(false).Invoke();
  LevelTransitionFinished().Invoke();
}
