#pragma once
#include "engine/ui/Button.hpp"
#include "game/ui/Panel.hpp"

struct LevelStartRequested;
struct LevelTransitionStarted;
struct ReviveUsed;

// A stand-in gameplay of three buttons (add score, add progress, fail) that drives the whole level
// flow without the table: it answers LevelStartRequested with LevelStarted (its required progress
// grows by 10 per level), publishes ScoreAdded and LevelProgressAdded on presses, and LevelFinished
// when the progress is complete or the player fails. A scene holds it instead of the level manager
// and the table, never beside them (each would answer a start with its own LevelStarted).
//
// Once the level has finished the buttons do nothing until the next start or a revive: a press
// while the summary or the revive offer is still appearing would finish the level a second time.
class HypercasualTemplateExample : public Panel {
 public:
  static constexpr int ProgressPerLevel = 10;
  static constexpr float DifficultyPerLevel = 0.1f;
  static constexpr int ScoreGained = 10;
  static constexpr int ProgressGained = 5;

  Engine::Ref<Engine::Button> addScoreButton;
  Engine::Ref<Engine::Button> addProgressButton;
  Engine::Ref<Engine::Button> failButton;

  int RequiredProgress() const { return requiredProgress; }
  int TotalScore() const { return totalScore; }
  int TotalProgress() const { return totalProgress; }
  bool IsFinished() const { return finished; }

  void OnAddScoreButtonClicked();
  void OnAddProgressButtonClicked();
  void OnFailButtonClicked();
  void OnLevelStartRequested(const LevelStartRequested& record);
  void OnLevelTransitionStarted(const LevelTransitionStarted& record);
  void OnReviveUsed(const ReviveUsed& record);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void StartLevel(int index);

  int requiredProgress = 0;
  int totalScore = 0;
  int totalProgress = 0;
  bool finished = false;
};
