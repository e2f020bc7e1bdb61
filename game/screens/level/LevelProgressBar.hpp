#pragma once
#include "game/ui/ProgressBar.hpp"

struct LevelStarted;
struct LevelProgressAdded;

// The level's progress from 0 to 1: reset when a level starts, moved by LevelProgressAdded.
class LevelProgressBar : public ProgressBar {
 public:
  void OnLevelStarted(const LevelStarted& record);
  void OnLevelProgressAdded(const LevelProgressAdded& record);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  int requiredProgress = 1;
};
