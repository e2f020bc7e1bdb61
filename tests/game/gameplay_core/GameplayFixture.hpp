#pragma once
// A headless table scene for gameplay tests (see tests/support/GameSceneTest.hpp: fresh save,
// seeded generator, 0.02 s frames of one physics step), a chosen level, and a log of the records
// that matter.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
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
#include "tests/support/GameSceneTest.hpp"
#include "tests/support/RecordLog.hpp"
#include "tests/support/TestLevels.hpp"

namespace GameplayTesting {

// What the log notes of a delivered record besides its name and time: a few of its values, and the
// item it names with that item's position at the moment of delivery.
struct Noted {
  int a = 0;  // NextId, Score, Shots, NumberItemsToWin, ComboMultiplier, ItemId, LevelResult, VibrationType
  int b = 0;  // TotalScore
  Item* item = nullptr;
  Engine::Vector3 position{0.0f};  // the item's, when the record names one
};
using Logged = TestSupport::LoggedRecord<Noted>;

// The gameplay records in delivery order.
class RecordLog : public TestSupport::BasicRecordLog<Noted> {
 public:
  RecordLog();
  // The values `a` of every record with this name, in order.
  std::vector<int> Values(const std::string& name) const;
  const Logged* First(const std::string& name) const { return FirstNamed(name); }
};

// A level with no start items, Classic, target Pie, next items Cookie or Muffin; edit the rest.
using TestSupport::MakeLevel;

// Frames, Seconds, RunUntil and WaitingItem come from GameSceneTest.
class GameplayTest : public TestSupport::GameSceneTest<RecordLog> {
 protected:
  // Builds the table scene playing `level` (and runs no frame).
  void Compose(std::shared_ptr<CustomLevel> level);
  // Runs the first frame (the level is spawned) and lets the next item land.
  void SpawnLevel(float settleSeconds = 1.0f);
  // The play request, as the home panel's play button makes it.
  void RequestPlay();

  // An item of a kind placed at a world point through the spawner (no kick), registered in play.
  Item* Place(ItemType kind, const Engine::Vector3& position);
  // The live items in play of a kind.
  std::vector<Item*> ItemsOfKind(ItemType kind) const;
  // Releases the waiting item as a finger would (StopDrag), straight ahead from where it stands; the
  // kind launched, or nothing when no item was waiting.
  std::optional<ItemType> Launch();

  TableSceneParts& parts = table;
  Game* game = nullptr;
  ItemsSpawner* spawner = nullptr;
  std::vector<std::string> sounds;  // feedback clips played, by name
};

}  // namespace GameplayTesting
