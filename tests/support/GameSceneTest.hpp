#pragma once
// The base of the whole-scene test fixtures: the game's scene (or the table alone) headless on the
// reference screen, over the known start of SceneTestGlobals.hpp, stepped by a fixed frame of one
// physics step (0.02 s), with a log of the records `Log` listens to, links captured instead of
// opened, and a finger. A fixture derives from it, listing its records in its Log:
//
//   struct FlowLog : TestSupport::RecordLog { FlowLog() { Listen<LevelStarted, LevelFinished>(); } };
//   class FlowTest : public TestSupport::GameSceneTest<FlowLog> {};
//   TEST_F(FlowTest, Starts) { ComposeGame(); StartAndSettle(); TapOn(ui.home->playButton); ... }
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/TestClock.hpp"
#include "engine/platform/Platform.hpp"
#include "game/framework/events/Records.hpp"
#include "game/framework/save/GameState.hpp"
#include "game/gameplay/items/Item.hpp"
#include "game/meta/policy/PolicySettings.hpp"
#include "game/scene/GameScene.hpp"
#include "game/scene/TableScene.hpp"
#include "game/scene/ui/UiComposition.hpp"
#include "tests/support/Fingers.hpp"
#include "tests/support/RecordLog.hpp"
#include "tests/support/SceneTestGlobals.hpp"
#include "tests/support/TestLevels.hpp"

namespace TestSupport {

// Test texts for the policy links, so no test reads the shipped settings.
inline PolicySettings TestPolicy() {
  return PolicySettings{"https://example.org/privacy", "https://example.org/terms", "help@example.org"};
}

// `Log` must listen to AllStartItemsSpawned for StartAndSettle.
template <class Log = RecordLog>
class GameSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetSceneTestGlobals();
    Engine::Platform::SetURLOpener([this](const std::string& url) {
      openedUrls.push_back(url);
      return true;
    });
    log = std::make_unique<Log>();
  }
  void TearDown() override {
    scene.reset();
    log.reset();
    Engine::Platform::SetURLOpener(nullptr);
    RestoreSceneTestGlobals();
  }

  // A new, empty scene with what AddSystems adds, in place of the old one.
  Engine::Scene& NewScene() {
    scene = std::make_unique<Engine::Scene>();
    AddSystems(*scene);
    return *scene;
  }
  // Systems each new scene gets before it is composed (by default `addSystems`, when set).
  virtual void AddSystems(Engine::Scene& s) {
    if (addSystems) addSystems(s);
  }
  std::function<void(Engine::Scene&)> addSystems;

  // The whole game as the window composes it (the game's own levels unless `table` says otherwise),
  // with silent feedback sounds and the test policy. Runs no frame.
  void ComposeGame(GameSceneOptions options) {
    NewScene();
    if (!options.table.findClip) options.table.findClip = [](const std::string&) { return Engine::AudioClipPtr(); };
    if (!options.ui.policy) options.ui.policy = policy;
    ComposeGameScene(*scene, options);
    FindParts();
  }
  void ComposeGame(TableSceneOptions table = {}) {
    GameSceneOptions options;
    options.table = std::move(table);
    ComposeGame(std::move(options));
  }
  // The table alone and, `withUi`, the level flow's interface over it (no dinosaur interface, no
  // adverts). Runs no frame.
  void ComposeTable(TableSceneOptions options, bool withUi = false) {
    NewScene();
    AddTableSceneSystems(*scene);
    if (withUi) AddUiSystems(*scene);
    if (!options.findClip) options.findClip = [](const std::string&) { return Engine::AudioClipPtr(); };
    ComposeTableScene(*scene, options);
    if (withUi) {
      UiSceneOptions uiOptions;
      uiOptions.policy = policy;
      ComposeUi(*scene, uiOptions);
    }
    FindParts();
  }
  // Fills the parts from the composed scene; a fixture finds its own parts too.
  virtual void FindParts() {
    table = FindTableSceneParts(*scene);
    ui = FindUiSceneParts(*scene);
  }

  void Frames(int count) { clock.Frames(*scene, count); }
  void Seconds(float seconds) { clock.Seconds(*scene, seconds); }
  // Runs frames until `done` holds, at most `maxSeconds` of frame time; true if it held.
  bool RunUntil(const std::function<bool()>& done, float maxSeconds) {
    const int frames = static_cast<int>(maxSeconds / clock.frameSeconds);
    for (int i = 0; i < frames; ++i) {
      if (done()) return true;
      Frames(1);
    }
    return done();
  }
  // Runs the first frame and waits for the table to be laid out and the next item to land.
  void StartAndSettle() {
    Frames(1);
    ASSERT_TRUE(RunUntil(
        [&] { return log->template Count<AllStartItemsSpawned>() >= 1 && WaitingItem() && WaitingItem()->isOnFloor; },
        5.0f))
        << "the table is laid out and the next item waits at the front";
  }

  // Presses and releases the pointer on the centre of a UI element (two frames).
  void TapOn(const Engine::GameObject& element) { TestSupport::TapOn(*scene, clock, element); }
  void TapOn(const Engine::Component& element) { TapOn(element.gameObject()); }
  template <class T>
  void TapOn(const Engine::Ref<T>& element) {
    ASSERT_TRUE(element) << "no such element";
    TapOn(element->gameObject());
  }
  // The next item waiting at the front, if any.
  Item* WaitingItem() const { return TestSupport::WaitingItem(*scene); }
  // Presses on the waiting item, slides it to x and lets go, as a player launches it (a failure
  // unless the press picks it up).
  void Shoot(float x) { TestSupport::Shoot(*scene, clock, x, table.drag); }

  static bool IsShown(const Panel& panel) { return TestSupport::IsShown(panel); }
  static bool IsHidden(const Panel& panel) { return TestSupport::IsHidden(panel); }
  static bool IsTouchable(const Engine::CanvasGroup* group) { return TestSupport::IsTouchable(group); }

  // As if the player had accepted the policy in an earlier session.
  static void AcceptPolicyBefore() { GameState::Default().Get<PolicyAcceptedSavable>()->SetValue(true); }
  static int SavedLevelIndex() { return GameState::Default().Get<LevelIndexSavable>()->Value(); }
  static int SavedCurrency() { return GameState::Default().Get<CurrencySavable>()->Value(); }
  static int SavedRewardProgress() { return GameState::Default().Get<RewardProgressSavable>()->Value(); }

  Engine::TestClock clock{0.02f};
  std::unique_ptr<Engine::Scene> scene;
  TableSceneParts table;
  UiSceneParts ui;
  std::unique_ptr<Log> log;
  std::vector<std::string> openedUrls;
  const PolicySettings policy = TestPolicy();
};

}  // namespace TestSupport
