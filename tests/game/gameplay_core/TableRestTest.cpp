// Where launched items end up: every kind sent down an empty table stays on it, and a next item held
// before it has landed neither sinks into the floor nor the table.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "GameplayFixture.hpp"
#include "engine/input/PointerScript.hpp"
#include "engine/render/Screen.hpp"
#include "game/gameplay/launch/ItemDrag.hpp"
#include "game/scene/ItemTemplates.hpp"

namespace {
using Engine::Vector3;
using GameplayTesting::MakeLevel;
namespace Pointer = Engine::Testing;

struct EmptyTableCase {
  ItemType kind;
  float x;
};

std::string CaseName(const ::testing::TestParamInfo<EmptyTableCase>& info) {
  const float x = info.param.x;
  return std::string(ToString(info.param.kind)) + (x < 0.0f ? "_Left" : x > 0.0f ? "_Right" : "_Middle");
}

class EmptyTable : public GameplayTesting::GameplayTest, public ::testing::WithParamInterface<EmptyTableCase> {};

// A player who has cleared the table must still be able to put something on it: an item that slides
// off the far end on an empty table leaves a Classic level with nothing to merge, for ever.
TEST_P(EmptyTable, ALaunchedItemComesToRestOnTheTable) {
  const EmptyTableCase c = GetParam();
  Compose(MakeLevel([&](CustomLevel& l) { l.orderSpamItems = {c.kind}; }));
  SpawnLevel();
  RequestPlay();
  Item* shot = WaitingItem();
  ASSERT_NE(shot, nullptr);
  ASSERT_EQ(shot->id, c.kind);
  ASSERT_TRUE(shot->isOnFloor);
  shot->transform().SetPosition(Vector3(c.x, shot->transform().Position().y, shot->transform().Position().z));
  Frames(1);
  ASSERT_TRUE(Launch());
  log->Clear();

  const Engine::Ref<Item> alive(shot);
  ASSERT_TRUE(RunUntil([&] { return shot->rb->Velocity().z > 1.0f; }, 0.5f)) << "the launch moves it";
  const bool rested = RunUntil([&] { return !alive || glm::length(shot->rb->Velocity()) < 0.01f; }, 10.0f);
  EXPECT_EQ(log->Count("LeftTable"), 0) << "slid over the far edge";
  ASSERT_TRUE(alive) << "was eaten";
  EXPECT_TRUE(rested) << "still moving after 10 s";
  const Vector3 at = shot->transform().Position();
  const float radius = ItemShapeOf(c.kind).radius;
  EXPECT_LE(at.z + radius, TableLayout::TableFarZ) << "stopped at z = " << at.z;
  EXPECT_GT(at.z, TableLayout::TableNearZ) << "reached the table";
  EXPECT_NEAR(at.y, 0.0f, 0.05f) << "lies on the top";
  EXPECT_NEAR(at.x, c.x, 0.05f) << "went straight";
}

std::vector<EmptyTableCase> EveryKindAcrossTheTable() {
  std::vector<EmptyTableCase> cases;
  for (ItemType kind : AllItemTypes)
    for (float x : {-ItemDrag::MaxDragX, 0.0f, ItemDrag::MaxDragX}) cases.push_back({kind, x});
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Kinds, EmptyTable, ::testing::ValuesIn(EveryKindAcrossTheTable()), CaseName);

class HeldWhileDropping : public GameplayTesting::GameplayTest, public ::testing::WithParamInterface<float> {};

// The next item is picked up while it still falls onto the floor, slid to the side and let go: whether it
// has landed by then or not, it must stay on top of the floor and then the table, never inside them.
TEST_P(HeldWhileDropping, AnItemPickedUpBeforeItLandsNeverSinksIntoTheTable) {
  const float toX = GetParam();
  Compose(MakeLevel([](CustomLevel& l) { l.orderSpamItems = {ItemType::Cookie, ItemType::Cookie}; }));
  Frames(1);
  RequestPlay();
  Frames(2);
  Item* falling = WaitingItem();
  ASSERT_NE(falling, nullptr);
  ASSERT_FALSE(falling->isOnFloor);
  const float height = ItemShapeOf(falling->id).height;
  Pointer::PressAtWorld(*scene, clock, falling->transform().Position() + Vector3(0.0f, height * 0.5f, 0.0f));
  ASSERT_EQ(parts.drag->draggedObject.Get(), &falling->gameObject());
  const Engine::Vector2 start = Pointer::ScreenPointOf(falling->transform().Position());
  const float sideX = toX < 0.0f ? 0.0f : toX > 0.0f ? static_cast<float>(Engine::Screen::Width()) : start.x;
  Pointer::DragTo(*scene, clock, Engine::Vector2(sideX, start.y), 6);
  Pointer::Release(*scene, clock);
  ASSERT_EQ(log->Count("StopDrag"), 1);

  const Engine::Ref<Item> alive(falling);
  float lowest = falling->transform().Position().y;
  for (int frame = 0; frame < 300 && alive; ++frame) {
    Frames(1);
    if (!alive) break;
    const Vector3 at = falling->transform().Position();
    if (std::fabs(at.x) < TableLayout::HalfWidth && at.z < TableLayout::TableFarZ) lowest = std::min(lowest, at.y);
  }
  EXPECT_GT(lowest, -0.05f) << "sank into the table";
  ASSERT_TRUE(alive);
  EXPECT_GT(falling->transform().Position().z, TableLayout::TableNearZ) << "was launched onto the table";
}

INSTANTIATE_TEST_SUITE_P(Sides, HeldWhileDropping, ::testing::Values(-ItemDrag::MaxDragX, 0.0f, ItemDrag::MaxDragX));

}  // namespace
