#pragma once
// A headless table scene for gameplay tests: fresh in-memory save, seeded generator, fixed frame
// time of one physics step (0.02 s), a chosen level, and a log of the records that matter.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Random.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/TestClock.hpp"
#include "engine/core/Time.hpp"
#include "engine/input/Input.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/render/Screen.hpp"
#include "engine/store/Store.hpp"
#include "game/framework/events/Records.hpp"
#include "game/framework/save/TestHooks.hpp"
#include "game/gameplay/controller/FeedbackPlacementData.hpp"
#include "game/gameplay/controller/Game.hpp"
#include "game/gameplay/items/Item.hpp"
#include "game/gameplay/levels/CustomLevel.hpp"
#include "game/gameplay/spawner/ItemsSpawner.hpp"
#include "game/scene/TableScene.hpp"

namespace GameplayTesting {

// One delivered record: its name, the scaled game time and a few of its values.
struct Logged {
  std::string name;
  double time = 0.0;
  int a = 0;  // NextId, Score, Shots, NumberItemsToWin, ComboMultiplier, ItemId, LevelResult
  int b = 0;  // TotalScore
  Item* item = nullptr;
  Engine::Vector3 position{0.0f};  // the item's, when the record names one
};

// Records the gameplay records in delivery order.
class RecordLog {
 public:
  RecordLog();
  ~RecordLog();
  std::vector<Logged> entries;

  std::vector<Logged> Named(const std::string& name) const;
  int Count(const std::string& name) const { return static_cast<int>(Named(name).size()); }
  // The values `a` of every record with this name, in order.
  std::vector<int> Values(const std::string& name) const;
  const Logged* First(const std::string& name) const;
  void Clear() { entries.clear(); }

  void OnMergeItems(const MergeItems& e) { Add("MergeItems", e.NextId); }
  void OnScoreAdded(const ScoreAdded& e) { Add("ScoreAdded", e.Score, e.TotalScore); }
  void OnCombo(const ComboMultiplierChanged& e) { Add("ComboMultiplierChanged", e.ComboMultiplier); }
  void OnShots(const ChangeNumberShots& e) { Add("ChangeNumberShots", e.Shots); }
  void OnToWin(const ChangeNumberItemsToWin& e) { Add("ChangeNumberItemsToWin", e.NumberItemsToWin); }
  void OnNextItemSpawned(const NextItemSpawned& e) { Add("NextItemSpawned", e.ItemId); }
  void OnLevelWin(const LevelWin&) { Add("LevelWin"); }
  void OnLevelLoss(const LevelLoss&) { Add("LevelLoss"); }
  void OnLevelFinished(const LevelFinished& e) { Add("LevelFinished", static_cast<int>(e.LevelResult), e.TotalScore); }
  void OnStopDrag(const StopDrag& e) { Add("StopDrag", 0, 0, e.Item); }
  void OnSpawnItem(const SpawnItem& e) { Add("SpawnItem", e.Item ? static_cast<int>(e.Item->id) : -1, 0, e.Item); }
  void OnSpawnWinItem(const SpawnWinItem& e) { Add("SpawnWinItem", e.Item ? static_cast<int>(e.Item->id) : -1, 0, e.Item); }
  void OnShootItemOnFloor(const ShootItemOnFloor&) { Add("ShootItemOnFloor"); }
  void OnEat(const Eat&) { Add("Eat"); }
  void OnLeftTable(const LeftTable&) { Add("LeftTable"); }
  void OnAllStartItemsSpawned(const AllStartItemsSpawned&) { Add("AllStartItemsSpawned"); }
  void OnVibration(const VibrationRequested& e) { Add("VibrationRequested", static_cast<int>(e.VibrationType)); }

 private:
  void Add(const char* name, int a = 0, int b = 0, Item* item = nullptr);
};

// A level with no start items, Classic, target Pie, next items Cookie or Muffin; edit the rest.
std::shared_ptr<CustomLevel> MakeLevel(const std::function<void(CustomLevel&)>& edit = {});

class GameplayTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Builds the table scene playing `level` (and runs no frame).
  void Compose(std::shared_ptr<CustomLevel> level);
  // Runs the first frame (the level is spawned) and lets the next item land.
  void SpawnLevel(float settleSeconds = 1.0f);
  // The play request, as the home panel's play button makes it.
  void RequestPlay();

  void Frames(int count) { clock.Frames(*scene, count); }
  void Seconds(float seconds) { clock.Seconds(*scene, seconds); }
  // Runs frames until `done` holds or `maxSeconds` of real frame time passed; true if it held.
  bool RunUntil(const std::function<bool()>& done, float maxSeconds);

  // An item of a kind placed at a world point through the spawner (no kick), registered in play.
  Item* Place(ItemType kind, const Engine::Vector3& position);
  // The live items in play of a kind.
  std::vector<Item*> ItemsOfKind(ItemType kind) const;
  // The next item waiting at the front, if any.
  Item* WaitingItem() const;
  // Releases the waiting item as a finger would (StopDrag), straight ahead from where it stands; the
  // kind launched, or nothing when no item was waiting.
  std::optional<ItemType> Launch();

  Engine::TestClock clock{0.02f};
  std::unique_ptr<Engine::Scene> scene;
  TableSceneParts parts;
  Game* game = nullptr;
  ItemsSpawner* spawner = nullptr;
  std::unique_ptr<RecordLog> log;
  std::vector<std::string> sounds;  // feedback clips played, by name
};

}  // namespace GameplayTesting
