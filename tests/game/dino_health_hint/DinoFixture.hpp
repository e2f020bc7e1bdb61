#pragma once
// The dinosaur, its health bar and the hint cloud in a headless scene: the table scene alone (with the
// dinosaur's interface added when asked) or the whole game (see tests/support/GameSceneTest.hpp:
// fresh save, seeded generator, English texts, 0.02 s frames, the finger), and a log of the records
// that matter here.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Scene.hpp"
#include "engine/core/TestClock.hpp"
#include "engine/core/Time.hpp"
#include "game/framework/events/Records.hpp"
#include "game/gameplay/controller/Game.hpp"
#include "game/gameplay/dino/Dino.hpp"
#include "game/gameplay/health/Health.hpp"
#include "game/gameplay/hint/HelpCloud.hpp"
#include "game/gameplay/hint/TapIcon.hpp"
#include "game/gameplay/levels/CustomLevel.hpp"
#include "game/scene/TableScene.hpp"
#include "game/scene/dino/DinoScene.hpp"
#include "game/scene/ui/UiComposition.hpp"
#include "game/ui/Panel.hpp"
#include "tests/support/GameSceneTest.hpp"
#include "tests/support/RecordLog.hpp"
#include "tests/support/TestLevels.hpp"

class Item;
class Panel;

namespace DinoTesting {

// Names and delivery times (scaled game time) of the records that matter here, delivered while it lives.
class RecordLog : public TestSupport::RecordLog {
 public:
  RecordLog();
  // Time of the first / last record of this name; negative when there is none.
  double First(const std::string& name) const { return TimeOf(name); }
  double Last(const std::string& name) const { return LastTimeOf(name); }
};

// A level with no start items, Classic, target Pie, next items Cookie or Muffin; edit the rest.
using TestSupport::CaseName;
using TestSupport::MakeLevel;

// The play request, as the home panel's play button makes it (the table scene has no home panel).
inline void RequestPlay() { LevelStartRequested(0).Invoke(); }

// RunUntil, WaitingItem, Shoot and TapOn come from GameSceneTest.
class DinoTest : public TestSupport::GameSceneTest<RecordLog> {
 protected:
  void SetUp() override;

  // The table scene (which brings the dinosaur) playing `level`; with `dinoUi` also the hint cloud,
  // the item icons and the tap marker (no level panel, so no health bar). Runs no frame.
  void ComposeTable(std::shared_ptr<CustomLevel> level, bool dinoUi = false);
  // A health bar as the game builds it, under an always active holder (so it drains from the level's
  // spawn on), for tests of the bar without the level flow.
  Health& AddHealthBar();
  // The whole game: table, level flow UI and the dinosaur's interface. Runs no frame.
  void ComposeGame(std::shared_ptr<CustomLevel> level);

  static double Now() { return Engine::Time::SinceStart(); }

  // The dinosaur in the scene now, and the value its animator's "animation" holds.
  Dino* CurrentDino() const;
  DinoAnimations Shown() const;
  // Where the player presses to touch the dinosaur: its face.
  static Engine::Vector3 FacePoint();
  // Presses on the dinosaur's face and lets go (two frames).
  void PressDino();

  // Here a panel counts as shown once it is visible and takes touches, while it may still grow in.
  static bool IsShown(const Panel& panel) { return TestSupport::IsVisible(panel.content.Get()); }

  DinoUiParts dinoUi;
  Game* game = nullptr;
};

// The animation values the dinosaur wrote, sampled once per frame.
struct Timeline {
  std::vector<std::pair<double, DinoAnimations>> samples;  // time since the start of sampling, value
  // The value shown at `t` seconds after the start of sampling.
  DinoAnimations At(double t) const;
};

}  // namespace DinoTesting
