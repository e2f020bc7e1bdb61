#pragma once
#include "engine/core/Component.hpp"

struct LevelStartRequested;
struct LevelTransitionFinished;

// The back button's behaviour, on the level panel and on the collection, settings and developer
// panels: during a level it abandons it (LevelFinished with Exited, which runs the transition back
// to the same level), otherwise it asks for the home panel. Sits next to the Button it listens to.
class BackToHomeButton : public Engine::Component {
 public:
  // True from LevelStartRequested until LevelTransitionFinished; every button keeps its own.
  bool IsLevel() const { return isLevel; }

  void OnClick();
  void OnLevelStartRequested(const LevelStartRequested& record);
  void OnLevelTransitionFinished(const LevelTransitionFinished& record);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  bool isLevel = false;
};
