#include <gtest/gtest.h>

#include "GameplayFixture.hpp"
#include "engine/core/Time.hpp"

namespace {
using Engine::Vector3;
using GameplayTesting::MakeLevel;

class ItemTest : public GameplayTesting::GameplayTest {
 protected:
  void SetUp() override {
    GameplayTest::SetUp();
    Compose(MakeLevel([](CustomLevel& l) { l.maximumStartItem = ItemType::Cookie; }));
    SpawnLevel();
    RequestPlay();
    log->Clear();
  }
  // An item whose activity the test decides: marked as a start item so no timer activates it.
  Item* PlaceIdle(ItemType kind, const Vector3& position, bool active) {
    Item* item = Place(kind, position);
    item->isStartItem = true;
    item->isActive = active;
    return item;
  }
};

struct MergeCase {
  bool lowerActive, higherActive;
  bool lowerPushes;
  int merges;
};

class MergeByLowerIdentifier : public ItemTest, public ::testing::WithParamInterface<MergeCase> {};

TEST_P(MergeByLowerIdentifier, OnlyTheLowerIdentifierDecidesUnderARealContact) {
  const MergeCase c = GetParam();
  Item* lower = PlaceIdle(ItemType::Cookie, Vector3(-0.4f, 0.0f, 5.0f), c.lowerActive);
  Item* higher = PlaceIdle(ItemType::Cookie, Vector3(0.4f, 0.0f, 5.0f), c.higherActive);
  ASSERT_LT(lower->gameObject().GetInstanceID(), higher->gameObject().GetInstanceID());
  (c.lowerPushes ? lower : higher)->rb->SetVelocity(Vector3(c.lowerPushes ? 2.0f : -2.0f, 0.0f, 0.0f));
  Seconds(0.5f);

  EXPECT_EQ(log->Count("MergeItems"), c.merges);
  if (c.merges == 1) {
    EXPECT_EQ(log->Values("MergeItems"), std::vector<int>{static_cast<int>(ItemType::Muffin)});
    EXPECT_TRUE(ItemsOfKind(ItemType::Cookie).empty() ||
                (ItemsOfKind(ItemType::Cookie).size() == 1 && ItemsOfKind(ItemType::Cookie)[0]->isShotItem));
    EXPECT_EQ(game->HasTargetItem(static_cast<int>(ItemType::Muffin), -1) != nullptr, true) << "the muffin is in play";
  } else {
    EXPECT_NE(game->HasTargetItem(static_cast<int>(ItemType::Cookie), lower->gameObject().GetInstanceID()), nullptr);
  }
}

INSTANTIATE_TEST_SUITE_P(Pairs, MergeByLowerIdentifier,
                         ::testing::Values(MergeCase{true, true, true, 1}, MergeCase{true, true, false, 1},
                                           MergeCase{true, false, false, 1},  // the partner's flag is not asked
                                           MergeCase{false, true, false, 0}, MergeCase{false, true, true, 0}));

TEST_F(ItemTest, ThreeSameKindItemsTouchingAtOnceMakeOneMergeAndLeaveTheThird) {
  // A triangle in which every pair touches on the same physics step.
  PlaceIdle(ItemType::Cookie, Vector3(-0.26f, 0.0f, 5.0f), true);
  PlaceIdle(ItemType::Cookie, Vector3(0.26f, 0.0f, 5.0f), true);
  PlaceIdle(ItemType::Cookie, Vector3(0.0f, 0.0f, 5.45f), true);
  Seconds(1.0f);
  EXPECT_EQ(log->Count("MergeItems"), 1);
  int cookiesOnTable = 0;
  for (Item* cookie : ItemsOfKind(ItemType::Cookie)) cookiesOnTable += cookie->isShotItem ? 0 : 1;
  EXPECT_EQ(cookiesOnTable, 1);
  EXPECT_EQ(ItemsOfKind(ItemType::Muffin).size(), 1u);
}

TEST_F(ItemTest, TwoPiesMergeIntoAPieWhichIsAnotherWinItem) {
  game->numberItemsToWin = 2;  // target Pie
  PlaceIdle(ItemType::Pie, Vector3(-0.8f, 0.0f, 6.0f), true);
  PlaceIdle(ItemType::Pie, Vector3(0.8f, 0.0f, 6.0f), true)->rb->SetVelocity(Vector3(-2.0f, 0.0f, 0.0f));
  Seconds(0.5f);
  EXPECT_EQ(log->Values("MergeItems"), std::vector<int>{static_cast<int>(ItemType::Pie)});
  EXPECT_EQ(log->Values("SpawnWinItem"), std::vector<int>{static_cast<int>(ItemType::Pie)});
  EXPECT_EQ(log->Values("ChangeNumberItemsToWin"), std::vector<int>{1});
  EXPECT_EQ(log->Count("LevelWin"), 0);
}

struct LandingCase {
  const char* what;
  float z;
  bool shotItem, released;
  bool lands;
};

class LandingRules : public ItemTest, public ::testing::WithParamInterface<LandingCase> {};

TEST_P(LandingRules, OnlyAWaitingShotItemNearThePlayerLands) {
  const LandingCase c = GetParam();
  Item* item = Place(ItemType::Muffin, Vector3(1.5f, 1.0f, c.z));
  item->isShotItem = c.shotItem;
  item->isStopDrag = c.released;
  item->transform().SetRotation(Engine::Math::Euler(25.0f, 0.0f, 10.0f));
  Seconds(1.0f);
  EXPECT_EQ(log->Count("ShootItemOnFloor"), c.lands ? 1 : 0) << c.what;
  EXPECT_EQ(item->isOnFloor, c.lands) << c.what;
  EXPECT_EQ(item->rb->isKinematic, c.lands) << c.what;
  if (c.lands) {
    const Engine::Quaternion r = item->transform().Rotation();
    EXPECT_NEAR(std::fabs(r.w), 1.0f, 1e-4f) << "held upright";
  }
}

INSTANTIATE_TEST_SUITE_P(Floor, LandingRules,
                         ::testing::Values(LandingCase{"waiting next item", 0.0f, true, false, true},
                                           LandingCase{"next item at z 1.9", 1.9f, true, false, true},
                                           LandingCase{"next item landing at z 2.2", 2.2f, true, false, false},
                                           LandingCase{"released item", 0.0f, true, true, false},
                                           LandingCase{"not a shot item", 0.0f, false, false, false}));

struct RollBackCase {
  float z;
  Vector3 velocity;
  Vector3 after;
};

class RollBackClamp : public ItemTest, public ::testing::WithParamInterface<RollBackCase> {};

TEST_P(RollBackClamp, ItemsOnTheNearTableNeverRollBackTowardsThePlayer) {
  const RollBackCase c = GetParam();
  Item* item = Place(ItemType::Cookie, Vector3(1.0f, 3.0f, c.z));  // in the air: no friction
  item->rb->useGravity = false;
  item->rb->SetVelocity(c.velocity);
  Frames(1);  // one physics step
  const Vector3 v = item->rb->Velocity();
  EXPECT_NEAR(v.x, c.after.x, 1e-4f);
  EXPECT_NEAR(v.y, c.after.y, 1e-4f);
  EXPECT_NEAR(v.z, c.after.z, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Near, RollBackClamp,
                         ::testing::Values(RollBackCase{2.0f, {0.5f, 0.7f, -3.0f}, {0.5f, 0.7f, 0.2f}},
                                           RollBackCase{2.0f, {0.5f, 0.7f, 1.0f}, {0.5f, 0.7f, 1.0f}},
                                           RollBackCase{3.0f, {0.5f, 0.7f, -3.0f}, {0.5f, 0.7f, -3.0f}}));

TEST_F(ItemTest, MouthTriggerEatsWhileRunningAndOnlyResetsTimeAfterTheLoss) {
  for (DinoGameState state : {DinoGameState::InProcess, DinoGameState::GameOver}) {
    log->Clear();
    game->state = state;
    Engine::Time::SetTimeScale(0.5f);
    Item* item = Place(ItemType::Donut, Vector3(0.0f, 0.5f, 10.6f));
    Engine::Ref<Item> alive(item);
    Frames(8);
    const bool eaten = state != DinoGameState::GameOver;
    EXPECT_EQ(log->Count("Eat"), eaten ? 1 : 0) << ToString(state);
    EXPECT_EQ(alive.Get() == nullptr, eaten) << ToString(state);
    EXPECT_EQ(Engine::Time::TimeScale(), 1.0f) << ToString(state);
    EXPECT_EQ(game->HasTargetItem(static_cast<int>(ItemType::Donut), -1) != nullptr, !eaten);
    if (alive) game->DestroyItem(alive->gameObject());
  }
}

TEST_F(ItemTest, ItemPushedOffTheFarEndLeavesTheTableAndIsEaten) {
  Item* item = Place(ItemType::Cookie, Vector3(0.5f, 0.0f, 9.0f));
  item->rb->SetVelocity(Vector3(0.0f, 0.0f, 3.0f));
  Seconds(2.0f);
  EXPECT_GE(log->Count("LeftTable"), 1);
  EXPECT_EQ(log->Count("Eat"), 1);
  EXPECT_TRUE(ItemsOfKind(ItemType::Cookie).size() <= 1) << "only the waiting next item is left";
}

TEST_F(ItemTest, WinItemMissingTheMouthTurnsSolidOnTheGroundAndEndsTheSlowMotion) {
  // Thrown wide: it falls past the side of the table as a trigger.
  Item* item = Place(ItemType::Pie, Vector3(3.2f, 0.5f, 6.0f));
  item->collider->SetTrigger(true);
  item->SetWinParameters(Vector3(0.0f, 0.5f, 0.0f), ItemsSpawner::WinTarget);
  Frames(2);
  EXPECT_LT(Engine::Time::TimeScale(), 1.0f) << "half way along the flight: slow motion";
  Seconds(4.0f);
  EXPECT_FALSE(item->collider->IsTrigger());
  EXPECT_GT(item->transform().Position().y, TableLayout::GroundTopY - 0.1f) << "rests on the ground";
  EXPECT_EQ(Engine::Time::TimeScale(), 1.0f);
}

}  // namespace
