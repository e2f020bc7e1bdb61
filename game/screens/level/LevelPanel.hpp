#pragma once
#include "engine/ui/Button.hpp"
#include "game/ui/Panel.hpp"

struct LevelStarted;
struct LevelProgressAdded;
struct LevelFinished;
struct ReviveUsed;
struct LevelWin;
struct LevelLoss;

// The in-level HUD frame with the back button: shown while a level is played (again after a
// revive), hidden when it ends. The back button goes as soon as the level's end is decided.
class LevelPanel : public Panel {
 public:
  Engine::Ref<Engine::Button> backButton;

  void OnLevelStarted(const LevelStarted& record);
  void OnLevelProgressAdded(const LevelProgressAdded& record);
  void OnLevelFinished(const LevelFinished& record);
  void OnReviveUsed(const ReviveUsed& record);
  void OnLevelWin(const LevelWin& record);
  void OnLevelLoss(const LevelLoss& record);

 protected:
  void Awake() override;
  void OnDestroy() override;
};
