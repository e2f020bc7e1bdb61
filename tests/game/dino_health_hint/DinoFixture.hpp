#pragma once
// The dinosaur, its health bar and the hint cloud in a headless scene: the table scene alone (with the
// dinosaur's interface added when asked) or the whole game; fresh in-memory save, seeded generator,
// English texts, one physics step (0.02 s) per frame, and a log of the records that matter here.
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
#include "tests/support/TestLevels.hpp"
#include "game/scene/TableScene.hpp"
#include "game/scene/dino/DinoScene.hpp"
#include "game/scene/ui/UiComposition.hpp"

class Item;
class Panel;

namespace DinoTesting {

// Names and delivery times (scaled game time) of the records delivered while it lives.
class RecordLog {
 public:
  RecordLog();
  ~RecordLog();
  RecordLog(const RecordLog&) = delete;
  RecordLog& operator=(const RecordLog&) = delete;

  struct Entry {
    std::string name;
    double time;
  };
  std::vector<Entry> entries;

  int Count(const std::string& name) const;
  // Time of the first / last record of this name; negative when there is none.
  double First(const std::string& name) const;
  double Last(const std::string& name) const;
  void Clear() { entries.clear(); }

 private:
  template <class T>
  static void Hear(const T&);
  template <class... T>
  void ListenTo();
  template <class... T>
  void StopListening();
  static inline RecordLog* active = nullptr;
};

// A level with no start items, Classic, target Pie, next items Cookie or Muffin; edit the rest.
using TestSupport::MakeLevel;
using TestSupport::CaseName;

// The play request, as the home panel's play button makes it (the table scene has no home panel).
inline void RequestPlay() { LevelStartRequested(0).Invoke(); }

class DinoTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The table scene (which brings the dinosaur) playing `level`; with `dinoUi` also the hint cloud,
  // the item icons and the tap marker (no level panel, so no health bar). Runs no frame.
  void ComposeTable(std::shared_ptr<CustomLevel> level, bool dinoUi = false);
  // A health bar as the game builds it, under an always active holder (so it drains from the level's
  // spawn on), for tests of the bar without the level flow.
  Health& AddHealthBar();
  // The whole game: table, level flow UI and the dinosaur's interface. Runs no frame.
  void ComposeGame(std::shared_ptr<CustomLevel> level);

  void Frames(int count) { clock.Frames(*scene, count); }
  void Seconds(float seconds) { clock.Seconds(*scene, seconds); }
  bool RunUntil(const std::function<bool()>& done, float maxSeconds);
  static double Now() { return Engine::Time::SinceStart(); }

  // The dinosaur in the scene now, and the value its animator's "animation" holds.
  Dino* CurrentDino() const;
  DinoAnimations Shown() const;
  // Where the player presses to touch the dinosaur: its face.
  static Engine::Vector3 FacePoint();
  // Presses on the dinosaur's face and lets go (two frames).
  void PressDino();

  Item* WaitingItem() const;
  // Presses on the waiting item, slides it to x and lets go, as a player launches it.
  void Shoot(float x);
  void TapOn(const Engine::GameObject& element);
  static bool IsShown(const Panel& panel);

  Engine::TestClock clock{0.02f};
  std::unique_ptr<Engine::Scene> scene;
  TableSceneParts table;
  UiSceneParts ui;
  DinoUiParts dinoUi;
  Game* game = nullptr;
  std::unique_ptr<RecordLog> log;
};

// The animation values the dinosaur wrote, sampled once per frame.
struct Timeline {
  std::vector<std::pair<double, DinoAnimations>> samples;  // time since the start of sampling, value
  // The value shown at `t` seconds after the start of sampling.
  DinoAnimations At(double t) const;
};

}  // namespace DinoTesting
