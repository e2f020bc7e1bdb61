#pragma once
#include "game/ui/Counter.hpp"

struct ScoreAdded;
struct LevelStarted;

// The level's running total: back to 0 when a level starts, counting up to each new total.
class ScoreCounter : public Counter {
 public:
  void OnScoreAdded(const ScoreAdded& record);
  void OnLevelStarted(const LevelStarted& record);

 protected:
  void Awake() override;
  void OnDestroy() override;
};
