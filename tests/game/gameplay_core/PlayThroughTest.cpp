#include <gtest/gtest.h>

#include <algorithm>

#include "GameplayFixture.hpp"
#include "engine/input/PointerScript.hpp"
#include "engine/render/Camera.hpp"
#include "game/gameplay/launch/ItemDrag.hpp"
#include "game/scene/ItemTemplates.hpp"

namespace {
using Engine::Vector2;
using Engine::Vector3;
using GameplayTesting::MakeLevel;
namespace Pointer = Engine::Testing;

// Levels played from their spawn to their result through the pointer, as a player would.
class PlayThroughTest : public GameplayTesting::GameplayTest {
 protected:
  // The screen point that slides a held item to x (the drag reads the pointer 9 units in front of the camera).
  static Vector2 PointerForX(float x) {
    const Engine::Camera* camera = Engine::Camera::Main();
    const Engine::Transform& view = camera->transform();
    return Pointer::ScreenPointOf(view.Position() + view.Forward() * ItemDrag::DragDepth + Vector3(x, 0, 0));
  }

  // Spawns the level and waits until the table is laid and the next item has landed.
  void SpawnAndWait() {
    Frames(1);
    ASSERT_TRUE(RunUntil(
        [&] { return log->Count("AllStartItemsSpawned") == 1 && WaitingItem() && WaitingItem()->isOnFloor; }, 5.0f));
  }

  // Presses on the waiting item, slides it left, then to `x`, and lets go.
  void Shoot(float x) {
    Item* waiting = WaitingItem();
    ASSERT_NE(waiting, nullptr);
    const Vector3 middle = waiting->transform().Position() + Vector3(0, ItemShapeOf(waiting->id).height * 0.5f, 0);
    Pointer::PressAtWorld(*scene, clock, middle);
    ASSERT_EQ(parts.drag->draggedObject.Get(), &waiting->gameObject()) << "picked up";
    Pointer::DragTo(*scene, clock, PointerForX(-0.9f), 12);
    Frames(2);  // the kinematic move lands on the next physics step
    EXPECT_NEAR(waiting->transform().Position().x, -0.9f, 0.02f);
    Pointer::DragTo(*scene, clock, PointerForX(x), 12);
    Frames(2);
    EXPECT_NEAR(waiting->transform().Position().x, x, 0.02f);
    Pointer::Release(*scene, clock);
  }
};

TEST_F(PlayThroughTest, ShortLevelIsWonThroughAChainOfMergesAndTheWinItemIsEatenInSlowMotion) {
  Compose(MakeLevel([](CustomLevel& l) {
    l.spawnType = SpawnType::ManagedSpawn;
    l.itemToWin = ItemType::Donut;
    l.spawnTemplate = SpawnTemplate::oneRow_3max;
    l.StartItemsFloors = {Floor{{std::nullopt, ItemType::Muffin, ItemType::CupCake}}};
    l.orderSpamItems = {ItemType::Muffin};
  }));
  SpawnAndWait();
  EXPECT_EQ(game->state, DinoGameState::WaitingStart);
  RequestPlay();  // no home panel yet: the request its play button would make
  EXPECT_EQ(game->state, DinoGameState::InProcess);

  Shoot(0.0f);
  ASSERT_EQ(log->Count("StopDrag"), 1);

  // The muffin hits the muffin; the cupcake made is thrown onto the cupcake; the donut made wins.
  float slowest = 1.0f;
  ASSERT_TRUE(RunUntil(
      [&] {
        slowest = std::min(slowest, Engine::Time::TimeScale());
        return log->Count("Eat") > 0;
      },
      20.0f))
      << "the win item reaches the mouth";
  EXPECT_EQ(log->Values("MergeItems"), (std::vector<int>{2, 3}));
  EXPECT_EQ(log->Values("ScoreAdded"), (std::vector<int>{20, 60}));
  EXPECT_EQ(log->Values("SpawnWinItem"), std::vector<int>{3});
  ASSERT_EQ(log->Count("LevelWin"), 1);
  EXPECT_LT(slowest, 0.5f) << "slow motion along the flight";
  EXPECT_EQ(Engine::Time::TimeScale(), 1.0f) << "back to normal once eaten";
  EXPECT_TRUE(ItemsOfKind(ItemType::Donut).empty());

  ASSERT_TRUE(RunUntil([&] { return log->Count("LevelFinished") > 0; }, 10.0f));
  const auto finished = log->Named("LevelFinished");
  ASSERT_EQ(finished.size(), 1u);
  EXPECT_EQ(finished[0].a, static_cast<int>(LevelResult::Completed));
  EXPECT_EQ(finished[0].b, 80);
  EXPECT_NEAR(finished[0].time - log->First("LevelWin")->time, 5.0, 0.025) << "5 s of game time";
  EXPECT_FALSE(parts.drag->isDrag) << "nothing more to pick up";
}

TEST_F(PlayThroughTest, ShotLimitedLevelIsLostOnceItsOnlyShotMissesAndTheTableSettles) {
  Compose(MakeLevel([](CustomLevel& l) {
    l.numberOfShots = 1;
    l.itemToWin = ItemType::CupCake;
    l.spawnTemplate = SpawnTemplate::oneRow_3max;
    l.StartItemsFloors = {Floor{{ItemType::Donut}}};
    l.orderSpamItems = {ItemType::Cookie};
  }));
  SpawnAndWait();
  RequestPlay();
  EXPECT_EQ(game->gameType, GameType::WihtShots);

  Shoot(1.2f);  // well wide of the donut
  EXPECT_EQ(log->Values("ChangeNumberShots"), std::vector<int>{0});
  ASSERT_TRUE(RunUntil([&] { return log->Count("LevelFinished") > 0; }, 20.0f));
  EXPECT_EQ(log->Count("MergeItems"), 0);
  ASSERT_EQ(log->Count("LevelLoss"), 1);
  const auto finished = log->Named("LevelFinished");
  EXPECT_EQ(finished[0].a, static_cast<int>(LevelResult::Failed));
  EXPECT_NEAR(finished[0].time - log->First("LevelLoss")->time, 1.5, 0.025);
  EXPECT_EQ(game->state, DinoGameState::GameOver);
  EXPECT_EQ(WaitingItem(), nullptr) << "no next item after the last shot";
  EXPECT_EQ(log->Count("SpawnItem"), 1) << "only the first next item was ever made";
}

}  // namespace
