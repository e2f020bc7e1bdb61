/*
 * Builds the game's scenes headless for the tests, plays them through screen presses and logs the
 * records delivered on the way. SetUp resets the shared state and makes the SDK and the log; a
 * Compose call then builds a scene around them and looks up the parts that the tests work on. The
 * log's listeners are static functions, so they reach the living log through the shared active
 * pointer. TearDown takes it all down again, scene first.
 */
#include "RewardsFixture.hpp"

#include <algorithm>

#include "engine/core/Random.hpp"
#include "engine/input/PointerScript.hpp"
#include "engine/platform/Platform.hpp"
#include "engine/platform/ads/MediationSdkSystem.hpp"
#include "engine/render/Camera.hpp"
#include "engine/resources/Resources.hpp"
#include "engine/tween/TweenSystem.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/framework/save/GameState.hpp"
#include "game/framework/save/TestHooks.hpp"
#include "game/gameplay/items/Item.hpp"
#include "game/gameplay/launch/ItemDrag.hpp"
#include "game/scene/ItemTemplates.hpp"
#include "game/meta/collection/Collection.hpp"
#include "game/meta/collection/CollectionLoader.hpp"
#include "game/scene/dino/DinoTemplates.hpp"
#include "game/services/keys/KeyManager.hpp"
#include "game/ui/Panel.hpp"
#include "tests/support/SceneTestGlobals.hpp"

namespace RewardsTesting {

namespace Pointer = Engine::Testing;

// The constructor and the destructor both expand this list, so the types listened to and the types
// dropped again stay the same. A record type missing here is not logged, and Count for it stays 0.
#define REWARDS_LOG_RECORDS                                                                                    \
  LevelSpawned, LevelStartRequested, LevelStarted, LevelFinished, LevelProgressAdded, LevelSummaryStarted,    \
      LevelSummaryFinished, LevelTransitionStarted, LevelTransitionFinished, RewardPanelRequested, ReviveUsed, \
      ReviveDeclined, AdRequested, AdStarted, AdFinished, AdLureShown, RatingSubmitted, AllStartItemsSpawned,  \
      ScoreAdded, CollectibleUnlocked

template <class T>
void RecordLog::Hear(const T&) {
  // Keeps the shared record from Last() and not the reference passed in, since the entry outlives
  // the delivery and All casts the pointer back to its type.
  if (active) active->entries.push_back({std::string(T::Info.Name), Orvel::Event<T>::Last()});
}

namespace {
template <class... T>
void ListenTo(bool on) {
  if (on)
    (Orvel::Event<T>::AddListener(&RecordLog::template Hear<T>), ...);
  else
    (Orvel::Event<T>::RemoveListener(&RecordLog::template Hear<T>), ...);
}
}  // namespace

RecordLog::RecordLog() {
  // Set before the listeners are added, so a record delivered from then on finds its log. A second
  // log would take over this pointer, so keep one alive at a time.
  active = this;
  ListenTo<REWARDS_LOG_RECORDS>(true);
}

RecordLog::~RecordLog() {
  ListenTo<REWARDS_LOG_RECORDS>(false);
  active = nullptr;
}

std::vector<std::string> RecordLog::Sequence(const std::vector<std::string>& names) const {
  // Repeats are kept and the order comes from the log, not from `names`: entries A, B, A filtered
  // by {A} give A, A.
  std::vector<std::string> out;
  for (const auto& e : entries)
    if (std::find(names.begin(), names.end(), e.name) != names.end()) out.push_back(e.name);
  return out;
}

void RewardsTest::SetUp() {
  TestSupport::ResetSceneTestGlobals();
  Engine::Resources::ClearRegistryForTests();
  KeyManager::ResetForTests();
  Collection::ResetForTests();
  // The lambda captures this, so TearDown has to replace the opener before the fixture is gone.
  // Returning true reports the link as opened.
  Engine::Platform::SetURLOpener([this](const std::string& url) {
    openedUrls.push_back(url);
    return true;
  });
  GameState::Default().Get<PolicyAcceptedSavable>()->SetValue(true);
  sdk = std::make_shared<DesktopMediationSdk>();
  sdk->SetLog([](const std::string&) {});
  log = std::make_unique<RecordLog>();
}

void RewardsTest::TearDown() {
  // The scene goes while the log still listens and the fixture still holds the SDK, so records
  // published during its destruction are logged too.
  scene.reset();
  log.reset();
  sdk.reset();
  Engine::Platform::SetURLOpener(nullptr);
  Engine::Resources::ClearRegistryForTests();
  KeyManager::ResetForTests();
  Collection::ResetForTests();
  TestSupport::RestoreSceneTestGlobals();
}

void RewardsTest::ComposeGame(TableSceneOptions tableOptions) {
  scene = std::make_unique<Engine::Scene>();
  scene->AddSystem<Engine::Ads::MediationSdkSystem>(sdk);
  GameSceneOptions options;
  options.table = std::move(tableOptions);
  // A test that brings no clip lookup gets one that returns an empty clip for any name.
  if (!options.table.findClip) options.table.findClip = [](const std::string&) { return Engine::AudioClipPtr(); };
  options.ui.policy = policy;
  ComposeGameScene(*scene, options);
  table = FindTableSceneParts(*scene);
  ui = FindUiSceneParts(*scene);
  ads = FindAdsSceneParts(*scene);
  rewards = FindRewardsSceneParts(*scene);
}

void RewardsTest::ComposeTemplate() {
  scene = std::make_unique<Engine::Scene>();
  scene->AddSystem<Engine::Ads::MediationSdkSystem>(sdk);
  GameSceneOptions options;
  options.ui.policy = policy;
  ComposeTemplateScene(*scene, options);
  table = FindTableSceneParts(*scene);
  ui = FindUiSceneParts(*scene);
  ads = FindAdsSceneParts(*scene);
  rewards = FindRewardsSceneParts(*scene);
  templ = FindTemplateSceneParts(*scene);
}

void RewardsTest::ComposeRewardsOnly() {
  scene = std::make_unique<Engine::Scene>();
  AddUiSystems(*scene);
  Engine::TweenSystem::Of(*scene);
  ComposeRewards(*scene, {policy, store});
  rewards = FindRewardsSceneParts(*scene);
}

void RewardsTest::RegisterCollection() {
  RegisterDinoTemplates();
  CollectionLoader::RegisterDinoCollection();
}

std::vector<std::string> RewardsTest::LockedRewardSkins() {
  std::vector<std::string> ids;
  if (const Collection* collection = Collection::Instance())
    for (const Collectible* c : collection->Locked(CollectibleType::RewardProgress)) ids.push_back(c->UniqueId());
  return ids;
}

void RewardsTest::Quit() {
  scene.reset();
  SaveSystem::Internal::ResetForTests();  // the next start reads the sets from the store again
  // The parts belong to the scene just destroyed. The log, the SDK and the opened links stay, so
  // counts run on across the next Compose call.
  table = {};
  ui = {};
  ads = {};
  rewards = {};
  templ = {};
}

bool RewardsTest::RunUntil(const std::function<bool()>& done, float maxSeconds) {
  // At 0.02 s a frame, 1 s allows about 50 frames. The condition is tested before each frame and
  // once more after the last, so one that already holds costs no frame. A timeout returns false
  // and fails nothing by itself; the caller has to assert it.
  const int frames = static_cast<int>(maxSeconds / clock.frameSeconds);
  for (int i = 0; i < frames; ++i) {
    if (done()) return true;
    Frames(1);
  }
  return done();
}

void RewardsTest::StartAndSettle() {
  Frames(1);
  ASSERT_TRUE(RunUntil([&] { return log->Count<AllStartItemsSpawned>() >= 1 && WaitingItem() && WaitingItem()->isOnFloor; },
                       5.0f))
      << "the table is laid out and the next item waits at the front";
}

void RewardsTest::TapOn(const Engine::GameObject& element) {
  auto* rect = element.GetComponent<Engine::RectTransform>();
  ASSERT_NE(rect, nullptr) << element.name << " is not a UI element";
  Pointer::Tap(*scene, clock, rect->GetScreenRect().Center());
}

Item* RewardsTest::WaitingItem() const {
  for (Item* item : scene->FindObjectsOfType<Item>())
    if (item->isShotItem && !item->isStopDrag) return item;
  return nullptr;
}

void RewardsTest::Shoot(float x) {
  Item* waiting = WaitingItem();
  ASSERT_NE(waiting, nullptr);
  // Half the height is added to the position: an item 1.0 high is pressed 0.5 above it.
  const Engine::Vector3 middle =
      waiting->transform().Position() + Engine::Vector3(0, ItemShapeOf(waiting->id).height * 0.5f, 0);
  Pointer::PressAtWorld(*scene, clock, middle);
  const Engine::Transform& view = Engine::Camera::Main()->transform();
  // The target lies ItemDrag::DragDepth in front of the camera, moved by x along the world's x
  // axis, and is then turned into a screen point.
  Pointer::DragTo(*scene, clock,
                  Pointer::ScreenPointOf(view.Position() + view.Forward() * ItemDrag::DragDepth + Engine::Vector3(x, 0, 0)), 12);
  Frames(2);
  Pointer::Release(*scene, clock);
}

bool RewardsTest::IsShown(const Panel& panel) {
  // The limits of 0.999 allow for rounding at the end of a fade or scaling. A panel halfway
  // through appearing is neither shown nor hidden, so IsHidden is not the opposite of this.
  const Engine::CanvasGroup* content = panel.content.Get();
  return content && content->gameObject().ActiveInHierarchy() && content->alpha > 0.999f && content->blocksRaycasts &&
         content->transform().localScale.x > 0.999f;
}

bool RewardsTest::IsHidden(const Panel& panel) {
  const Engine::CanvasGroup* content = panel.content.Get();
  return content && !content->gameObject().ActiveSelf();
}

bool RewardsTest::IsTouchable(const Engine::CanvasGroup* group) {
  return group && group->gameObject().ActiveInHierarchy() && group->blocksRaycasts && group->alpha > 0.999f &&
         group->transform().localScale.x > 0.999f;
}

int RewardsTest::SavedLevelIndex() { return GameState::Default().Get<LevelIndexSavable>()->Value(); }
int RewardsTest::SavedCurrency() { return GameState::Default().Get<CurrencySavable>()->Value(); }
int RewardsTest::SavedRewardProgress() { return GameState::Default().Get<RewardProgressSavable>()->Value(); }

void RewardsTest::SetSaved(int levelIndex, int currency, int rewardProgress) {
  GameState::Default().Get<LevelIndexSavable>()->SetValue(levelIndex);
  GameState::Default().Get<CurrencySavable>()->SetValue(currency);
  GameState::Default().Get<RewardProgressSavable>()->SetValue(rewardProgress);
}

int RewardsTest::StoredRewardProgress() {
  // Drops the loaded sets, so the value is read from the store and not from memory.
  SaveSystem::Internal::ResetForTests();
  return SavedRewardProgress();
}

int RewardsTest::StoredCurrency() {
  SaveSystem::Internal::ResetForTests();
  return SavedCurrency();
}

}  // namespace RewardsTesting
