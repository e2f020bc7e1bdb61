#include "GameplayFixture.hpp"

#include <algorithm>

#include "engine/resources/Resources.hpp"
#include "game/framework/save/Settings.hpp"

namespace GameplayTesting {

RecordLog::RecordLog() {
  Orvel::Event<MergeItems>::AddListener(this, &RecordLog::OnMergeItems);
  Orvel::Event<ScoreAdded>::AddListener(this, &RecordLog::OnScoreAdded);
  Orvel::Event<ComboMultiplierChanged>::AddListener(this, &RecordLog::OnCombo);
  Orvel::Event<ChangeNumberShots>::AddListener(this, &RecordLog::OnShots);
  Orvel::Event<ChangeNumberItemsToWin>::AddListener(this, &RecordLog::OnToWin);
  Orvel::Event<NextItemSpawned>::AddListener(this, &RecordLog::OnNextItemSpawned);
  Orvel::Event<LevelWin>::AddListener(this, &RecordLog::OnLevelWin);
  Orvel::Event<LevelLoss>::AddListener(this, &RecordLog::OnLevelLoss);
  Orvel::Event<LevelFinished>::AddListener(this, &RecordLog::OnLevelFinished);
  Orvel::Event<StopDrag>::AddListener(this, &RecordLog::OnStopDrag);
  Orvel::Event<SpawnItem>::AddListener(this, &RecordLog::OnSpawnItem);
  Orvel::Event<SpawnWinItem>::AddListener(this, &RecordLog::OnSpawnWinItem);
  Orvel::Event<ShootItemOnFloor>::AddListener(this, &RecordLog::OnShootItemOnFloor);
  Orvel::Event<Eat>::AddListener(this, &RecordLog::OnEat);
  Orvel::Event<LeftTable>::AddListener(this, &RecordLog::OnLeftTable);
  Orvel::Event<AllStartItemsSpawned>::AddListener(this, &RecordLog::OnAllStartItemsSpawned);
  Orvel::Event<VibrationRequested>::AddListener(this, &RecordLog::OnVibration);
}

RecordLog::~RecordLog() {
  Orvel::Event<MergeItems>::RemoveListener(this, &RecordLog::OnMergeItems);
  Orvel::Event<ScoreAdded>::RemoveListener(this, &RecordLog::OnScoreAdded);
  Orvel::Event<ComboMultiplierChanged>::RemoveListener(this, &RecordLog::OnCombo);
  Orvel::Event<ChangeNumberShots>::RemoveListener(this, &RecordLog::OnShots);
  Orvel::Event<ChangeNumberItemsToWin>::RemoveListener(this, &RecordLog::OnToWin);
  Orvel::Event<NextItemSpawned>::RemoveListener(this, &RecordLog::OnNextItemSpawned);
  Orvel::Event<LevelWin>::RemoveListener(this, &RecordLog::OnLevelWin);
  Orvel::Event<LevelLoss>::RemoveListener(this, &RecordLog::OnLevelLoss);
  Orvel::Event<LevelFinished>::RemoveListener(this, &RecordLog::OnLevelFinished);
  Orvel::Event<StopDrag>::RemoveListener(this, &RecordLog::OnStopDrag);
  Orvel::Event<SpawnItem>::RemoveListener(this, &RecordLog::OnSpawnItem);
  Orvel::Event<SpawnWinItem>::RemoveListener(this, &RecordLog::OnSpawnWinItem);
  Orvel::Event<ShootItemOnFloor>::RemoveListener(this, &RecordLog::OnShootItemOnFloor);
  Orvel::Event<Eat>::RemoveListener(this, &RecordLog::OnEat);
  Orvel::Event<LeftTable>::RemoveListener(this, &RecordLog::OnLeftTable);
  Orvel::Event<AllStartItemsSpawned>::RemoveListener(this, &RecordLog::OnAllStartItemsSpawned);
  Orvel::Event<VibrationRequested>::RemoveListener(this, &RecordLog::OnVibration);
}

void RecordLog::Add(const char* name, int a, int b, Item* item) {
  entries.push_back({name, Engine::Time::SinceStart(), a, b, item,
                     item ? item->transform().Position() : Engine::Vector3(0.0f)});
}

std::vector<Logged> RecordLog::Named(const std::string& name) const {
  std::vector<Logged> out;
  for (const auto& e : entries)
    if (e.name == name) out.push_back(e);
  return out;
}

std::vector<int> RecordLog::Values(const std::string& name) const {
  std::vector<int> out;
  for (const auto& e : entries)
    if (e.name == name) out.push_back(e.a);
  return out;
}

const Logged* RecordLog::First(const std::string& name) const {
  for (const auto& e : entries)
    if (e.name == name) return &e;
  return nullptr;
}

std::shared_ptr<CustomLevel> MakeLevel(const std::function<void(CustomLevel&)>& edit) {
  auto level = std::make_shared<CustomLevel>();
  level->name = "test level";
  level->spawnTemplate = SpawnTemplate::threeInRow_9max;
  level->minimumStartItem = ItemType::Cookie;
  level->maximumStartItem = ItemType::Muffin;
  if (edit) edit(*level);
  return level;
}

void GameplayTest::SetUp() {
  Engine::Store::SetDefault(Engine::Store::OpenInMemory());
  SaveSystem::Internal::ResetForTests();
  Engine::Random::Seed(20240611);
  Engine::Input::Reset();
  Engine::Screen::Reset();
  log = std::make_unique<RecordLog>();
}

void GameplayTest::TearDown() {
  scene.reset();
  log.reset();
  Engine::Input::Reset();
  SaveSystem::Internal::ResetForTests();
  Engine::Store::SetDefault(nullptr);
}

void GameplayTest::Compose(std::shared_ptr<CustomLevel> level) {
  scene = std::make_unique<Engine::Scene>();
  AddTableSceneSystems(*scene);
  TableSceneOptions options;
  options.testLevel = std::move(level);
  options.findClip = [this](const std::string& name) {
    sounds.push_back(name);
    return Engine::AudioClipPtr();
  };
  ComposeTableScene(*scene, options);
  parts = FindTableSceneParts(*scene);
  game = parts.game;
  spawner = parts.spawner;
}

void GameplayTest::SpawnLevel(float settleSeconds) {
  Frames(1);
  Seconds(settleSeconds);
}

void GameplayTest::RequestPlay() { LevelStartRequested(0).Invoke(); }

bool GameplayTest::RunUntil(const std::function<bool()>& done, float maxSeconds) {
  const int frames = static_cast<int>(maxSeconds / clock.frameSeconds);
  for (int i = 0; i < frames; ++i) {
    if (done()) return true;
    Frames(1);
  }
  return done();
}

Item* GameplayTest::Place(ItemType kind, const Engine::Vector3& position) {
  return spawner->SpawnNewItem(static_cast<int>(kind), position, false);
}

std::vector<Item*> GameplayTest::ItemsOfKind(ItemType kind) const {
  std::vector<Item*> out;
  for (Item* item : scene->FindObjectsOfType<Item>())
    if (item->id == kind) out.push_back(item);
  return out;
}

Item* GameplayTest::WaitingItem() const {
  for (Item* item : scene->FindObjectsOfType<Item>())
    if (item->isShotItem && !item->isStopDrag) return item;
  return nullptr;
}

std::optional<ItemType> GameplayTest::Launch() {
  Item* waiting = WaitingItem();
  if (!waiting) return std::nullopt;
  waiting->isStopDrag = true;
  waiting->rb->isKinematic = false;
  StopDrag(waiting->rb, waiting).Invoke();
  return waiting->id;
}

}  // namespace GameplayTesting
