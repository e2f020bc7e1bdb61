#pragma once
#include "game/ui/Panel.hpp"

struct LevelSummaryFinished;
struct ReviveDeclined;
struct LevelFinished;

// A brief full-screen cover under which the next level (after a summary) or the same level (after a
// declined revive or an abandoned level) is spawned: once it covers the screen it publishes
// LevelTransitionStarted and hides again; once hidden it ends the pause and publishes
// LevelTransitionFinished, on which the home panel returns. The hide every panel runs on its first
// frame announces nothing.
class LevelTransitionPanel : public Panel {
 public:
  void OnLevelSummaryFinished(const LevelSummaryFinished& record);
  void OnReviveDeclined(const ReviveDeclined& record);
  void OnLevelFinished(const LevelFinished& record);

 protected:
  void Awake() override;
  void OnDestroy() override;
  void OnShow() override;
  void OnHide() override;
};
