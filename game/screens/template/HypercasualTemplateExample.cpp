/*
 * Plays a level with buttons in place of real gameplay. LevelStartRequested resets the totals and
 * publishes LevelStarted, and presses then add score or progress until the progress is complete or
 * the fail button is pressed. Both endings set finished, which makes the button handlers return
 * early until StartLevel or OnReviveUsed clears it. LevelTransitionStarted hides the panel.
 */
#include "game/screens/template/HypercasualTemplateExample.hpp"

#include <algorithm>

#include "game/framework/events/Records.hpp"
#include "game/framework/save/GameState.hpp"

void HypercasualTemplateExample::Awake() {
  if (addScoreButton) addScoreButton->onClick.AddListener(this, &HypercasualTemplateExample::OnAddScoreButtonClicked);
  if (addProgressButton)
    addProgressButton->onClick.AddListener(this, &HypercasualTemplateExample::OnAddProgressButtonClicked);
  if (failButton) failButton->onClick.AddListener(this, &HypercasualTemplateExample::OnFailButtonClicked);
  Orvel::Event<LevelStartRequested>::AddListener(this, &HypercasualTemplateExample::OnLevelStartRequested);
  Orvel::Event<LevelTransitionStarted>::AddListener(this, &HypercasualTemplateExample::OnLevelTransitionStarted);
  Orvel::Event<ReviveUsed>::AddListener(this, &HypercasualTemplateExample::OnReviveUsed);
}

void HypercasualTemplateExample::OnDestroy() {
  Orvel::Event<LevelStartRequested>::RemoveListener(this, &HypercasualTemplateExample::OnLevelStartRequested);
  Orvel::Event<LevelTransitionStarted>::RemoveListener(this, &HypercasualTemplateExample::OnLevelTransitionStarted);
  Orvel::Event<ReviveUsed>::RemoveListener(this, &HypercasualTemplateExample::OnReviveUsed);
}

void HypercasualTemplateExample::OnLevelStartRequested(const LevelStartRequested& record) { StartLevel(record.Index); }

void HypercasualTemplateExample::StartLevel(int index) {
  // Index 0 needs 10 progress at difficulty 0.1, and index 2 needs 30 at 0.3.
  requiredProgress = (index + 1) * ProgressPerLevel;
  LevelStarted(index, requiredProgress, static_cast<float>(index + 1) * DifficultyPerLevel).Invoke();
  totalScore = 0;
  totalProgress = 0;
  finished = false;
  // The score display, and the score the summary reads from the bus, start from 0.
  ScoreAdded(0, 0, Engine::Vector3(0.0f)).Invoke();
  Show(true);
}

void HypercasualTemplateExample::OnAddScoreButtonClicked() {
  if (finished) return;
  totalScore += ScoreGained;
  ScoreAdded(ScoreGained, totalScore, Engine::Vector3(0.0f)).Invoke();
}

void HypercasualTemplateExample::OnAddProgressButtonClicked() {
  if (finished) return;
  // At index 0 two presses complete the level, with 5 and then 10 of 10. The cap keeps the total
  // within the requirement should the step ever not divide it evenly.
  totalProgress = std::min(totalProgress + ProgressGained, requiredProgress);
  LevelProgressAdded(ProgressGained, totalProgress, requiredProgress).Invoke();
  if (totalProgress < requiredProgress) return;
  // Set before LevelFinished goes out: if a listener answered at once with a new start or a
  // revive, setting it afterwards would lock the buttons again.
  finished = true;
  LevelFinished(GameState::Default().Get<LevelIndexSavable>()->Value(), LevelResult::Completed, totalScore).Invoke();
}

void HypercasualTemplateExample::OnFailButtonClicked() {
  if (finished) return;
  finished = true;
  // The index comes from the latest start request, or is 0 when none was published.
  const auto start = Orvel::Event<LevelStartRequested>::Last();
  LevelFinished(start ? start->Index : 0, LevelResult::Failed, totalScore).Invoke();
}

void HypercasualTemplateExample::OnLevelTransitionStarted(const LevelTransitionStarted&) { Hide(true); }

// Score and progress go on where they were.
void HypercasualTemplateExample::OnReviveUsed(const ReviveUsed&) { finished = false; }
