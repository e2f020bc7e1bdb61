#include "DinoFixture.hpp"

#include <algorithm>
#include <cctype>

#include "engine/anim/Animator.hpp"
#include "engine/core/Random.hpp"
#include "tests/support/SceneTestGlobals.hpp"
#include "engine/input/Input.hpp"
#include "engine/input/PointerScript.hpp"
#include "engine/platform/Platform.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Screen.hpp"
#include "engine/store/Store.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/framework/save/GameState.hpp"
#include "game/framework/save/TestHooks.hpp"
#include "game/gameplay/items/Item.hpp"
#include "game/gameplay/launch/ItemDrag.hpp"
#include "game/scene/GameScene.hpp"
#include "game/scene/ItemTemplates.hpp"
#include "game/scene/dino/DinoTemplates.hpp"
#include "game/scene/dino/HealthBarLayout.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/UIObjects.hpp"
#include "game/services/localization/DeviceLanguage.hpp"
#include "game/services/localization/LocalizationManager.hpp"
#include "game/ui/Panel.hpp"

namespace DinoTesting {

namespace Pointer = Engine::Testing;

template <class T>
void RecordLog::Hear(const T&) {
  if (active) active->entries.push_back({std::string(T::Info.Name), Engine::Time::SinceStart()});
}

#define DINO_RECORDS                                                                                          \
  LevelSpawned, LevelStarted, LevelFinished, LevelWin, LevelLoss, HealthIsOver, TouchingDino, Eat, LeftTable, \
      DinoRevived, ReviveUsed, AdRequested, SpawnWinItem, NextItemSpawned, MergeItems, StopDrag, AllStartItemsSpawned

template <class... T>
void RecordLog::ListenTo() {
  (Orvel::Event<T>::AddListener(&RecordLog::Hear<T>), ...);
}

template <class... T>
void RecordLog::StopListening() {
  (Orvel::Event<T>::RemoveListener(&RecordLog::Hear<T>), ...);
}

RecordLog::RecordLog() {
  active = this;
  ListenTo<DINO_RECORDS>();
}

RecordLog::~RecordLog() {
  StopListening<DINO_RECORDS>();
  active = nullptr;
}

int RecordLog::Count(const std::string& name) const {
  return static_cast<int>(std::count_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.name == name; }));
}

double RecordLog::First(const std::string& name) const {
  for (const auto& e : entries)
    if (e.name == name) return e.time;
  return -1.0;
}

double RecordLog::Last(const std::string& name) const {
  for (auto it = entries.rbegin(); it != entries.rend(); ++it)
    if (it->name == name) return it->time;
  return -1.0;
}

DinoAnimations Timeline::At(double t) const {
  DinoAnimations value = DinoAnimations::None;
  for (const auto& [time, shown] : samples) {
    if (time > t + 1e-6) break;
    value = shown;
  }
  return value;
}

void DinoTest::SetUp() {
  TestSupport::ResetSceneTestGlobals();
  Engine::Platform::SetURLOpener([](const std::string&) { return true; });
  Health::isTouchHeal = false;
  log = std::make_unique<RecordLog>();
}

void DinoTest::TearDown() {
  scene.reset();
  log.reset();
  Engine::Platform::SetURLOpener(nullptr);
  TestSupport::RestoreSceneTestGlobals();
}

void DinoTest::ComposeTable(std::shared_ptr<CustomLevel> level, bool withDinoUi) {
  scene = std::make_unique<Engine::Scene>();
  AddTableSceneSystems(*scene);
  TableSceneOptions options;
  options.testLevel = std::move(level);
  options.findClip = [](const std::string&) { return Engine::AudioClipPtr(); };
  ComposeTableScene(*scene, options);
  if (withDinoUi) dinoUi = ComposeDinoUi(*scene, nullptr);
  table = FindTableSceneParts(*scene);
  game = table.game;
}

Health& DinoTest::AddHealthBar() {
  Health* health = nullptr;
  scene->Batch([&] {
    Engine::Canvas& canvas = Engine::UI::CreateCanvas(*scene, "Test Canvas");
    health = &BuildHealthBar(*scene, canvas.transform());
  });
  dinoUi.health = health;
  return *health;
}

void DinoTest::ComposeGame(std::shared_ptr<CustomLevel> level) {
  scene = std::make_unique<Engine::Scene>();
  GameSceneOptions options;
  options.table.testLevel = std::move(level);
  options.table.findClip = [](const std::string&) { return Engine::AudioClipPtr(); };
  options.ui.policy = PolicySettings{"https://example.org/privacy", "https://example.org/terms", "help@example.org"};
  ComposeGameScene(*scene, options);
  table = FindTableSceneParts(*scene);
  ui = FindUiSceneParts(*scene);
  dinoUi.cloud = scene->FindObjectOfType<HelpCloud>(true);
  dinoUi.health = scene->FindObjectOfType<Health>(true);
  dinoUi.tapIcon = scene->FindObjectOfType<TapIcon>(true);
  game = table.game;
}

bool DinoTest::RunUntil(const std::function<bool()>& done, float maxSeconds) {
  const int frames = static_cast<int>(maxSeconds / clock.frameSeconds);
  for (int i = 0; i < frames; ++i) {
    if (done()) return true;
    Frames(1);
  }
  return done();
}

Dino* DinoTest::CurrentDino() const { return scene->FindObjectOfType<Dino>(); }

DinoAnimations DinoTest::Shown() const {
  const Dino* dino = CurrentDino();
  if (!dino || !dino->animator) return DinoAnimations::None;
  return static_cast<DinoAnimations>(dino->animator->GetInteger(Dino::AnimationParameter));
}

Engine::Vector3 DinoTest::FacePoint() { return DinoLayout::Position + Engine::Vector3(0.0f, 2.4f, -1.0f); }

void DinoTest::PressDino() { Pointer::TapAtWorld(*scene, clock, FacePoint()); }

Item* DinoTest::WaitingItem() const {
  for (Item* item : scene->FindObjectsOfType<Item>())
    if (item->isShotItem && !item->isStopDrag) return item;
  return nullptr;
}

void DinoTest::Shoot(float x) {
  Item* waiting = WaitingItem();
  ASSERT_NE(waiting, nullptr);
  const Engine::Vector3 middle =
      waiting->transform().Position() + Engine::Vector3(0, ItemShapeOf(waiting->id).height * 0.5f, 0);
  Pointer::PressAtWorld(*scene, clock, middle);
  ASSERT_EQ(table.drag->draggedObject.Get(), &waiting->gameObject()) << "picked up";
  const Engine::Transform& view = Engine::Camera::Main()->transform();
  Pointer::DragTo(*scene, clock,
                  Pointer::ScreenPointOf(view.Position() + view.Forward() * ItemDrag::DragDepth + Engine::Vector3(x, 0, 0)),
                  12);
  Frames(2);
  Pointer::Release(*scene, clock);
}

void DinoTest::TapOn(const Engine::GameObject& element) {
  auto* rect = element.GetComponent<Engine::RectTransform>();
  ASSERT_NE(rect, nullptr) << element.name << " is not a UI element";
  Pointer::Tap(*scene, clock, rect->GetScreenRect().Center());
}

bool DinoTest::IsShown(const Panel& panel) {
  const Engine::CanvasGroup* content = panel.content.Get();
  return content && content->gameObject().ActiveInHierarchy() && content->alpha > 0.999f && content->blocksRaycasts;
}

}  // namespace DinoTesting
