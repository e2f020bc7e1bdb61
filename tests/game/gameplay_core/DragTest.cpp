#include <gtest/gtest.h>

#include "GameplayFixture.hpp"
#include "engine/input/PointerScript.hpp"
#include "engine/render/Camera.hpp"
#include "game/gameplay/launch/ItemDrag.hpp"
#include "game/scene/ItemTemplates.hpp"

namespace {
using Engine::Vector3;
using GameplayTesting::MakeLevel;
namespace Pointer = Engine::Testing;

class DragTest : public GameplayTesting::GameplayTest {
 protected:
  ItemDrag* Drag() const { return parts.drag; }
  static Vector3 MiddleOf(const Item& item) {
    return item.transform().Position() + Vector3(0.0f, ItemShapeOf(item.id).height * 0.5f, 0.0f);
  }
  bool AimShown() const { return Drag()->aim->gameObject().ActiveSelf(); }
};

TEST_F(DragTest, PickUpSlidesTheItemSidewaysWithinTheTableAndReleaseLaunchesItStraight) {
  Compose(MakeLevel());
  SpawnLevel();
  RequestPlay();
  game->comboMultiplier = 4;
  Item* waiting = WaitingItem();
  ASSERT_NE(waiting, nullptr);
  ASSERT_TRUE(waiting->isOnFloor);
  const Vector3 rest = waiting->transform().Position();
  log->Clear();

  Pointer::PressAtWorld(*scene, clock, MiddleOf(*waiting));
  EXPECT_EQ(Drag()->draggedObject.Get(), &waiting->gameObject());
  EXPECT_EQ(game->comboMultiplier, 0);
  EXPECT_EQ(log->Values("ComboMultiplierChanged"), std::vector<int>{0});
  EXPECT_TRUE(AimShown());

  // Far to the left of the screen: the item stops at the table's limit, at its own y and z.
  Pointer::DragTo(*scene, clock, Engine::Vector2(0.0f, Engine::Testing::ScreenPointOf(rest).y), 10);
  Frames(2);
  const Vector3 held = waiting->transform().Position();
  EXPECT_NEAR(held.x, -ItemDrag::MaxDragX, 1e-4f);
  EXPECT_NEAR(held.y, rest.y, 1e-4f);
  EXPECT_NEAR(held.z, rest.z, 1e-4f);
  const Vector3 aim = Drag()->aim->Position();
  EXPECT_NEAR(aim.x, held.x, 1e-4f);
  EXPECT_EQ(aim.y, 0.0f);

  Pointer::Release(*scene, clock);
  const auto released = log->Named("StopDrag");
  ASSERT_EQ(released.size(), 1u);
  EXPECT_EQ(released[0].item, waiting);
  EXPECT_FALSE(AimShown());
  EXPECT_EQ(Drag()->draggedObject.Get(), nullptr);
  Frames(10);
  const Vector3 v = waiting->rb->Velocity();
  EXPECT_GT(v.z, 5.0f) << "flies straight ahead";
  EXPECT_NEAR(v.x, 0.0f, 0.01f);
  EXPECT_NEAR(waiting->transform().Position().x, -ItemDrag::MaxDragX, 0.01f);
}

TEST_F(DragTest, AnItemHeldBeforeItLandsShowsTheAimOnlyOnceItHasLanded) {
  Compose(MakeLevel());
  Frames(1);
  RequestPlay();
  Frames(3);
  Item* falling = WaitingItem();
  ASSERT_NE(falling, nullptr);
  ASSERT_FALSE(falling->isOnFloor);
  Pointer::PressAtWorld(*scene, clock, MiddleOf(*falling));
  ASSERT_EQ(Drag()->draggedObject.Get(), &falling->gameObject());
  EXPECT_FALSE(AimShown());
  ASSERT_TRUE(RunUntil([&] { return falling->isOnFloor; }, 2.0f));
  EXPECT_TRUE(AimShown());
  Pointer::Release(*scene, clock);
  EXPECT_EQ(log->Count("StopDrag"), 1);
}

struct NoPickUpCase {
  const char* what;
  bool playRequested;
  bool pressStartItem;
};

class NoPickUp : public DragTest, public ::testing::WithParamInterface<NoPickUpCase> {};

TEST_P(NoPickUp, PressesThatPickNothingUp) {
  const NoPickUpCase& c = GetParam();
  Compose(MakeLevel([](CustomLevel& l) {
    l.spawnTemplate = SpawnTemplate::oneRow_3max;
    l.StartItemsFloors = {Floor{{std::nullopt, ItemType::Donut}}};
  }));
  SpawnLevel(1.5f);
  if (c.playRequested) RequestPlay();
  log->Clear();
  Item* target = c.pressStartItem ? ItemsOfKind(ItemType::Donut).at(0) : WaitingItem();
  ASSERT_NE(target, nullptr);
  Pointer::PressAtWorld(*scene, clock, MiddleOf(*target));
  EXPECT_EQ(Drag()->draggedObject.Get(), nullptr) << c.what;
  EXPECT_EQ(log->Count("ComboMultiplierChanged"), 0) << c.what;
  Pointer::Release(*scene, clock);
  EXPECT_EQ(log->Count("StopDrag"), 0) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Presses, NoPickUp,
                         ::testing::Values(NoPickUpCase{"start item on the table (z >= 1)", true, true},
                                           NoPickUpCase{"before the play request", false, false}));

TEST_F(DragTest, AnItemAlreadyReleasedIsNotLaunchedTwice) {
  Compose(MakeLevel());
  SpawnLevel();
  RequestPlay();
  Item* waiting = WaitingItem();
  Pointer::PressAtWorld(*scene, clock, MiddleOf(*waiting));
  ASSERT_EQ(Drag()->draggedObject.Get(), &waiting->gameObject());
  waiting->isStopDrag = true;
  log->Clear();
  Pointer::Release(*scene, clock);
  EXPECT_EQ(log->Count("StopDrag"), 0);
  EXPECT_EQ(Drag()->draggedObject.Get(), nullptr);
}

TEST_F(DragTest, ReleasingNothingDoesNothing) {
  Compose(MakeLevel());
  SpawnLevel();
  RequestPlay();
  log->Clear();
  Pointer::Tap(*scene, clock, Engine::Vector2(50.0f, 1800.0f));
  EXPECT_EQ(log->Count("StopDrag"), 0);
}

}  // namespace
