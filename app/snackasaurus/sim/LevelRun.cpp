#include "app/snackasaurus/sim/LevelRun.hpp"

#include <cstdio>
#include <cstring>

#include "app/snackasaurus/sim/AutoPlayer.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Time.hpp"
#include "engine/input/Input.hpp"
#include "engine/log/Log.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/render/Screen.hpp"
#include "engine/store/Store.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/framework/events/Records.hpp"
#include "game/framework/save/GameState.hpp"
#include "game/framework/save/TestHooks.hpp"
#include "game/gameplay/controller/Game.hpp"
#include "game/screens/home/HomePanel.hpp"
#include "game/screens/level/SeeThroughLabels.hpp"
#include "game/ui/FitText.hpp"

namespace Sim {

namespace {

// What the run learns from the bus: the table is laid, launches, and the result.
class Outcome {
 public:
  Outcome() {
    Orvel::Event<AllStartItemsSpawned>::AddListener(this, &Outcome::OnAllStartItemsSpawned);
    Orvel::Event<StopDrag>::AddListener(this, &Outcome::OnStopDrag);
    Orvel::Event<LevelWin>::AddListener(this, &Outcome::OnLevelWin);
    Orvel::Event<LevelLoss>::AddListener(this, &Outcome::OnLevelLoss);
  }
  ~Outcome() {
    Orvel::Event<AllStartItemsSpawned>::RemoveListener(this, &Outcome::OnAllStartItemsSpawned);
    Orvel::Event<StopDrag>::RemoveListener(this, &Outcome::OnStopDrag);
    Orvel::Event<LevelWin>::RemoveListener(this, &Outcome::OnLevelWin);
    Orvel::Event<LevelLoss>::RemoveListener(this, &Outcome::OnLevelLoss);
  }
  Outcome(const Outcome&) = delete;
  Outcome& operator=(const Outcome&) = delete;

  void OnAllStartItemsSpawned(const AllStartItemsSpawned&) { tableLaid = true; }
  void OnStopDrag(const StopDrag&) { shots += 1; }
  void OnLevelWin(const LevelWin&) { won = true; }
  void OnLevelLoss(const LevelLoss&) { lost = true; }

  bool tableLaid = false;
  int shots = 0;
  bool won = false;
  bool lost = false;
};

// FNV-1a over the bit patterns of every body's pose, in creation order.
void HashPoses(const Engine::Scene& scene, RunResult& result) {
  if (result.poseHash == 0) result.poseHash = 14695981039346656037ull;
  auto fold = [&](float value) {
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    for (int i = 0; i < 4; ++i) {
      result.poseHash ^= (bits >> (8 * i)) & 0xffu;
      result.poseHash *= 1099511628211ull;
    }
  };
  for (const Engine::Rigidbody* body : scene.FindObjectsOfType<Engine::Rigidbody>()) {
    const Engine::Vector3 p = body->Position();
    const Engine::Quaternion q = body->Rotation();
    for (float v : {p.x, p.y, p.z, q.x, q.y, q.z, q.w}) fold(v);
    ++result.posesHashed;
  }
}

// Switches off the components whose only output is what a screen would show:
// - SeeThroughLabels writes nothing but its labels' canvas-group opacity, which only drawing reads
//   (touches go by the groups' touch flags, not their opacity);
// - HudRowLayout moves and resizes the HUD's level number and score, which take no touches (their
//   canvas groups block none) and which nothing but drawing and SeeThroughLabels measures.
void SkipScreenOnlyWork(Engine::Scene& scene) {
  for (SeeThroughLabels* labels : scene.FindObjectsOfType<SeeThroughLabels>(true)) labels->SetEnabled(false);
  for (HudRowLayout* row : scene.FindObjectsOfType<HudRowLayout>(true)) row->SetEnabled(false);
}

// Laying out the largest table takes under 3 s; a level that is not ready by then never will be.
constexpr double MaxSetUpSeconds = 30.0;
// A tap on the play button that has not started the level by then is tried again, a few times.
constexpr int PlayTapFrames = 10;
constexpr int PlayTapTries = 5;

// The home panel's play button while a player can press it; null while it is absent or greyed.
Engine::Button* PressablePlayButton(const UiSceneParts& ui) {
  Engine::Button* button = ui.home ? ui.home->playButton.Get() : nullptr;
  return button && button->IsInteractable() ? button : nullptr;
}

Engine::Vector2 CenterOnScreen(Engine::Button& button) {
  auto* rect = button.gameObject().GetComponent<Engine::RectTransform>();
  return rect ? rect->GetScreenRect().Center() : Engine::Input::PointerPosition();
}

// Taps play as a player would; without a home panel (a table-only scene) makes the request its
// button would make. True once the level runs.
bool StartLevel(Engine::Scene& scene, const TableSceneParts& parts, const UiSceneParts& ui, int levelIndex,
                float frameSeconds) {
  auto running = [&] { return parts.game && parts.game->state == DinoGameState::InProcess; };
  if (!ui.home) {
    LevelStartRequested(levelIndex).Invoke();
    return running();
  }
  for (int attempt = 0; attempt < PlayTapTries && !running(); ++attempt) {
    if (Engine::Button* play = PressablePlayButton(ui)) {
      const Engine::Vector2 at = CenterOnScreen(*play);
      Engine::Input::FeedPointer(true, at);
      scene.Tick(frameSeconds);
      Engine::Input::FeedPointer(false, at);
    }
    for (int i = 0; i < PlayTapFrames && !running(); ++i) scene.Tick(frameSeconds);
  }
  return running();
}

}  // namespace

RunResult PlayLevel(const SimContent& content, int levelNumber, std::uint32_t seed, const RunLimits& limits) {
  Engine::Store::SetDefault(Engine::Store::OpenInMemory());
  SaveSystem::Internal::ResetForTests();
  GameState::Default().Get<LevelIndexSavable>()->SetValue(levelNumber - 1);
  // A returning player: the privacy policy was accepted on the first start.
  GameState::Default().Get<PolicyAcceptedSavable>()->SetValue(true);
  Engine::Random::Seed(seed);
  Engine::Input::Reset();
  Engine::Screen::Reset();

  RunResult result;
  {
    Outcome outcome;
    Engine::Scene scene;
    ComposeGameScene(scene, content.GameOptions());
    if (!limits.screenOnlyWork) SkipScreenOnlyWork(scene);
    const TableSceneParts parts = FindTableSceneParts(scene);
    const UiSceneParts ui = FindUiSceneParts(scene);
    AutoPlayer player(parts);

    // The play button comes back once the table is laid; a player presses it when the first next
    // item has landed too.
    auto ready = [&] {
      return outcome.tableLaid && player.LandedWaitingItem() && (!ui.home || PressablePlayButton(ui));
    };
    while (!ready() && Engine::Time::SinceStart() < MaxSetUpSeconds) scene.Tick(limits.frameSeconds);
    const double playStart = Engine::Time::SinceStart();
    if (!StartLevel(scene, parts, ui, levelNumber - 1, limits.frameSeconds))
      Engine::Log::Warn("sim", "level {} did not start from its play button", levelNumber);
    double lastLaunchAt = -1.0;
    while (!outcome.won && !outcome.lost && parts.game && parts.game->state == DinoGameState::InProcess) {
      const double played = Engine::Time::SinceStart() - playStart;
      if (played >= limits.maxPlaySeconds) break;
      if (outcome.shots >= limits.maxLaunches) {
        player.StopLaunching();
        if (lastLaunchAt < 0.0) lastLaunchAt = played;
        if (played - lastLaunchAt >= limits.lastLaunchGraceSeconds) break;
      }
      player.BeforeFrame();
      scene.Tick(limits.frameSeconds);
      if (limits.hashPoses) HashPoses(scene, result);
    }

    result.won = outcome.won;
    result.lost = outcome.lost;
    result.shots = outcome.shots;
    result.playSeconds = Engine::Time::SinceStart() - playStart;
    result.score = parts.game ? parts.game->totalScore : 0;
    result.simulatedSeconds = Engine::Time::SinceStart();
  }
  Engine::Input::Reset();
  SaveSystem::Internal::ResetForTests();
  return result;
}

}  // namespace Sim
