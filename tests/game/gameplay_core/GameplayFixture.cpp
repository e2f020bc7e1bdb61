#include "GameplayFixture.hpp"

#include "engine/resources/Resources.hpp"
#include "game/framework/save/Settings.hpp"

namespace GameplayTesting {

namespace {
void NoteItem(Logged& entry, Item* item) {
  entry.item = item;
  if (item) entry.position = item->transform().Position();
}
}  // namespace

RecordLog::RecordLog() {
  Listen<MergeItems>([](const MergeItems& e, Logged& l) { l.a = e.NextId; });
  Listen<ScoreAdded>([](const ScoreAdded& e, Logged& l) {
    l.a = e.Score;
    l.b = e.TotalScore;
  });
  Listen<ComboMultiplierChanged>([](const ComboMultiplierChanged& e, Logged& l) { l.a = e.ComboMultiplier; });
  Listen<ChangeNumberShots>([](const ChangeNumberShots& e, Logged& l) { l.a = e.Shots; });
  Listen<ChangeNumberItemsToWin>([](const ChangeNumberItemsToWin& e, Logged& l) { l.a = e.NumberItemsToWin; });
  Listen<NextItemSpawned>([](const NextItemSpawned& e, Logged& l) { l.a = e.ItemId; });
  Listen<LevelWin, LevelLoss>();
  Listen<LevelFinished>([](const LevelFinished& e, Logged& l) {
    l.a = static_cast<int>(e.LevelResult);
    l.b = e.TotalScore;
  });
  Listen<StopDrag>([](const StopDrag& e, Logged& l) { NoteItem(l, e.Item); });
  Listen<SpawnItem>([](const SpawnItem& e, Logged& l) {
    l.a = e.Item ? static_cast<int>(e.Item->id) : -1;
    NoteItem(l, e.Item);
  });
  Listen<SpawnWinItem>([](const SpawnWinItem& e, Logged& l) {
    l.a = e.Item ? static_cast<int>(e.Item->id) : -1;
    NoteItem(l, e.Item);
  });
  Listen<ShootItemOnFloor, Eat, LeftTable, AllStartItemsSpawned>();
  Listen<VibrationRequested>([](const VibrationRequested& e, Logged& l) { l.a = static_cast<int>(e.VibrationType); });
}

std::vector<int> RecordLog::Values(const std::string& name) const {
  std::vector<int> out;
  for (const auto& e : entries)
    if (e.name == name) out.push_back(e.a);
  return out;
}

void GameplayTest::Compose(std::shared_ptr<CustomLevel> level) {
  TableSceneOptions options;
  options.testLevel = std::move(level);
  options.findClip = [this](const std::string& name) {
    sounds.push_back(name);
    return Engine::AudioClipPtr();
  };
  ComposeTable(std::move(options));
  game = table.game;
  spawner = table.spawner;
}

void GameplayTest::SpawnLevel(float settleSeconds) {
  Frames(1);
  Seconds(settleSeconds);
}

void GameplayTest::RequestPlay() { LevelStartRequested(0).Invoke(); }

Item* GameplayTest::Place(ItemType kind, const Engine::Vector3& position) {
  return spawner->SpawnNewItem(static_cast<int>(kind), position, false);
}

std::vector<Item*> GameplayTest::ItemsOfKind(ItemType kind) const {
  std::vector<Item*> out;
  for (Item* item : scene->FindObjectsOfType<Item>())
    if (item->id == kind) out.push_back(item);
  return out;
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
