/*
 * Builds and drives the headless game scene for the level-flow tests and records what the event
 * bus delivers. Set-up resets the shared globals and starts the log before a test composes its
 * scene, so records published while composing are caught too. A test then advances the clock frame
 * by frame, acts through a simulated pointer and reads the outcome from the log, the scene parts
 * or the save. Tear-down releases the scene before the log and restores the globals last.
 */
#include "LevelFlowFixture.hpp"

#include <algorithm>
#include <cctype>

#include "engine/core/Random.hpp"
#include "tests/support/SceneTestGlobals.hpp"
#include "engine/input/Input.hpp"
#include "engine/input/PointerScript.hpp"
#include "engine/platform/Platform.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Screen.hpp"
#include "engine/store/Store.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/framework/save/GameState.hpp"
#include "game/framework/save/TestHooks.hpp"
#include "game/gameplay/items/Item.hpp"
#include "game/gameplay/launch/ItemDrag.hpp"
#include "game/scene/ItemTemplates.hpp"
#include "game/services/localization/DeviceLanguage.hpp"
#include "game/services/localization/LocalizationManager.hpp"

namespace LevelFlowTesting {

namespace Pointer = Engine::Testing;
using Engine::Vector2;
using Engine::Vector3;

// The delivered record itself: Last is the record being delivered while its listeners run.
template <class T>
void RecordLog::Hear(const T&) {
  // The listener is static and has no object of its own, so it reaches the log through `active`.
  // The entry shares ownership of the record, which keeps it readable after later records of the
  // same type.
  if (active) active->entries.push_back({std::string(T::Info.Name), Engine::Time::SinceStart(), Orvel::Event<T>::Last()});
}

// The fold expands to one AddListener call per record type, each with its own instance of Hear.
template <class... T>
void RecordLog::ListenTo() {
  (Orvel::Event<T>::AddListener(&RecordLog::Hear<T>), ...);
}

template <class... T>
void RecordLog::StopListening() {
  (Orvel::Event<T>::RemoveListener(&RecordLog::Hear<T>), ...);
}

// A single list feeds both the constructor and the destructor, so every listener added is also
// removed. A record type left out here is never logged, and Count returns 0 for it however often
// it is published.
#define LEVEL_FLOW_RECORDS                                                                                   \
  LevelSpawned, LevelStartRequested, LevelStarted, LevelFinished, LevelWin, LevelLoss, LevelSummaryStarted, \
      LevelSummaryFinished, LevelTransitionStarted, LevelTransitionFinished, PauseToggled, BackToHomeRequested, \
      ReviveUsed, ReviveDeclined, DinoRevived, MovesAdded, AdRequested, AdFinished, AdLureShown, PolicyAccepted, \
      AllStartItemsSpawned, ChangeNumberShots, ChangeNumberItemsToWin, ScoreAdded, ComboMultiplierChanged,     \
      MergeItems, Eat, StopDrag, VibrationRequested, CollectionPanelRequested

// `active` is one pointer shared by all logs, so only one log can record at a time; a second one
// would take over the entries of the first.
RecordLog::RecordLog() {
  active = this;
  ListenTo<LEVEL_FLOW_RECORDS>();
}

RecordLog::~RecordLog() {
  StopListening<LEVEL_FLOW_RECORDS>();
  active = nullptr;
}

// Repeats are kept: entries A, B, A filtered by {A} give A, A. The order within `names` has no
// effect.
std::vector<std::string> RecordLog::Sequence(const std::vector<std::string>& names) const {
  std::vector<std::string> out;
  for (const auto& e : entries)
    if (std::find(names.begin(), names.end(), e.name) != names.end()) out.push_back(e.name);
  return out;
}

double RecordLog::TimeOf(const std::string& name) const {
  for (const auto& e : entries)
    if (e.name == name) return e.time;
  return -1.0;
}

void LevelFlowTest::SetUp() {
  TestSupport::ResetSceneTestGlobals();
  // The opener captures this fixture, so TearDown must clear it before the fixture is destroyed.
  Engine::Platform::SetURLOpener([this](const std::string& url) {
    openedUrls.push_back(url);
    return true;
  });
  log = std::make_unique<RecordLog>();
}

// The log outlives the scene, so records published while the scene is being destroyed still find a
// listener.
void LevelFlowTest::TearDown() {
  scene.reset();
  log.reset();
  Engine::Platform::SetURLOpener(nullptr);
  TestSupport::RestoreSceneTestGlobals();
}

// Systems are added before the objects are composed, and the parts are looked up last, once both
// the table and the UI exist. `table` and `ui` refer into this scene and are replaced by the next
// call.
void LevelFlowTest::Compose(TableSceneOptions options) {
  scene = std::make_unique<Engine::Scene>();
  AddTableSceneSystems(*scene);
  AddUiSystems(*scene);
  // Without a clip finder from the test, every lookup gives an empty clip, so no audio files are
  // needed.
  if (!options.findClip) options.findClip = [](const std::string&) { return Engine::AudioClipPtr(); };
  ComposeTableScene(*scene, options);
  UiSceneOptions uiOptions;
  uiOptions.policy = PolicySettings{"https://example.org/privacy", "https://example.org/terms", "help@example.org"};
  ComposeUi(*scene, uiOptions);
  table = FindTableSceneParts(*scene);
  ui = FindUiSceneParts(*scene);
}

void LevelFlowTest::Compose(std::shared_ptr<CustomLevel> level) {
  TableSceneOptions options;
  options.testLevel = std::move(level);
  Compose(std::move(options));
}

void LevelFlowTest::AcceptPolicyBefore() { GameState::Default().Get<PolicyAcceptedSavable>()->SetValue(true); }

// Checks before each frame and once more after the last, so a condition that already holds costs
// no frame. With 0.02 s frames, a limit of 2 s allows about 100.
bool LevelFlowTest::RunUntil(const std::function<bool()>& done, float maxSeconds) {
  const int frames = static_cast<int>(maxSeconds / clock.frameSeconds);
  for (int i = 0; i < frames; ++i) {
    if (done()) return true;
    Frames(1);
  }
  return done();
}

void LevelFlowTest::StartAndSettle() {
  Frames(1);
  // WaitingItem is null until a shot item exists, so it is tested before isOnFloor is read.
  ASSERT_TRUE(RunUntil([&] { return log->Count<AllStartItemsSpawned>() >= 1 && WaitingItem() && WaitingItem()->isOnFloor; },
                       5.0f))
      << "the table is laid out and the next item waits at the front";
}

// Taps a screen point rather than calling the element, so the press passes through the same
// pointer input as a player's touch.
void LevelFlowTest::TapOn(const Engine::GameObject& element) {
  auto* rect = element.GetComponent<Engine::RectTransform>();
  ASSERT_NE(rect, nullptr) << element.name << " is not a UI element";
  Pointer::Tap(*scene, clock, rect->GetScreenRect().Center());
}

// The small tolerance accepts an animation that ends a rounding error short of 1. While a panel is
// still appearing or going, both IsShown and IsHidden are false, so neither can stand for the
// negation of the other.
bool LevelFlowTest::IsShown(const Panel& panel) {
  const Engine::CanvasGroup* content = panel.content.Get();
  return content && content->gameObject().ActiveInHierarchy() && content->alpha > 0.999f && content->blocksRaycasts &&
         content->transform().localScale.x > 0.999f;
}

bool LevelFlowTest::IsHidden(const Panel& panel) {
  const Engine::CanvasGroup* content = panel.content.Get();
  return content && !content->gameObject().ActiveSelf();
}

// An item whose drag has ended is passed over, so an item already launched is not taken for the
// waiting one.
Item* LevelFlowTest::WaitingItem() const {
  for (Item* item : scene->FindObjectsOfType<Item>())
    if (item->isShotItem && !item->isStopDrag) return item;
  return nullptr;
}

void LevelFlowTest::Shoot(float x) {
  Item* waiting = WaitingItem();
  ASSERT_NE(waiting, nullptr);
  // Aims half the item's height above its position, at the middle of its body rather than its
  // base.
  const Vector3 middle = waiting->transform().Position() + Vector3(0, ItemShapeOf(waiting->id).height * 0.5f, 0);
  Pointer::PressAtWorld(*scene, clock, middle);
  // Stops here if the press missed or took another object, before a drag that would move the wrong
  // thing or nothing.
  ASSERT_EQ(table.drag->draggedObject.Get(), &waiting->gameObject()) << "picked up";
  // The drag reads the pointer this far in front of the camera.
  const Engine::Transform& view = Engine::Camera::Main()->transform();
  // The target is built in world space at the drag's own depth and then projected to the screen,
  // so the drag reads back the intended place. x is added to the camera's position, so 0 means
  // straight ahead of the camera.
  Pointer::DragTo(*scene, clock, Pointer::ScreenPointOf(view.Position() + view.Forward() * ItemDrag::DragDepth + Vector3(x, 0, 0)),
                  12);
  Frames(2);
  Pointer::Release(*scene, clock);
}

int LevelFlowTest::SavedLevelIndex() { return GameState::Default().Get<LevelIndexSavable>()->Value(); }
int LevelFlowTest::SavedCurrency() { return GameState::Default().Get<CurrencySavable>()->Value(); }
int LevelFlowTest::SavedRewardProgress() { return GameState::Default().Get<RewardProgressSavable>()->Value(); }

}  // namespace LevelFlowTesting
