#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "app/snackasaurus/sim/AimChooser.hpp"

namespace {
using Sim::AimReason;
using Sim::TableItem;

// Sizes as the item templates make them: a cookie is a small light disc, a pie a large heavy one.
TableItem At(ItemType kind, float x, float z, float bottom = 0.0f) {
  const int k = static_cast<int>(kind);
  const float radius = 0.26f + 0.055f * k, height = 0.12f + 0.03f * k;
  return {kind, x, z, radius, bottom, bottom + height, 2.0f + 0.1f * k};
}

Sim::Shot ShotOf(ItemType kind) {
  const int k = static_cast<int>(kind);
  Sim::Shot shot;
  shot.kind = kind;
  shot.radius = 0.26f + 0.055f * k;
  shot.height = 0.12f + 0.03f * k;
  shot.mass = 2.0f + 0.1f * k;
  shot.speed = 18.0f / shot.mass;
  return shot;
}

// The game's own launches all stop on an empty table; a faster one (a heavier impulse, a slicker
// table) slides off the far end, which is what feeding the dinosaur by a free lane needs.
constexpr float FastEnoughToSlideOff = 11.0f;

struct Case {
  std::string name;
  ItemType shot;
  std::vector<TableItem> table;
  std::vector<float> avoid;
  AimReason reason;
  float x;          // expected launch point
  float tolerance;  // how far from it the chooser may land
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class AimChoice : public ::testing::TestWithParam<Case> {};

TEST_P(AimChoice, PicksTheLaneAPlayerWould) {
  const Case& c = GetParam();
  const Sim::Aim aim = Sim::ChooseAim(ShotOf(c.shot), c.table, c.avoid);
  EXPECT_EQ(aim.reason, c.reason);
  EXPECT_NEAR(aim.x, c.x, c.tolerance);
  EXPECT_LE(std::abs(aim.x), Sim::MaxX);
}

INSTANTIATE_TEST_SUITE_P(
    Tables, AimChoice,
    ::testing::Values(
        Case{"SameKindStraightAhead",
             ItemType::Muffin,
             {At(ItemType::Cookie, -1.45f, 6.0f), At(ItemType::Muffin, 0.8f, 6.0f)},
             {},
             AimReason::SameKind,
             0.8f,
             0.05f},
        Case{"NearerOfTwoPartners",
             ItemType::Cookie,
             {At(ItemType::Cookie, -1.0f, 8.0f), At(ItemType::Cookie, 1.0f, 4.0f)},
             {},
             AimReason::SameKind,
             1.0f,
             0.05f},
        // The cupcake in front covers the muffin in the middle lane; the one on the left is free.
        Case{"PartnerBehindAnotherIsNotAimedAt",
             ItemType::Muffin,
             {At(ItemType::CupCake, 0.0f, 4.0f), At(ItemType::Muffin, 0.0f, 6.0f), At(ItemType::Muffin, -1.45f, 8.0f)},
             {},
             AimReason::SameKind,
             -1.45f,
             0.05f},
        // A second-layer item above the shot's height cannot be hit; the donut under it can be pushed
        // into the donut behind.
        Case{"PushIntoAPairBehind",
             ItemType::Cookie,
             {At(ItemType::Donut, 0.0f, 4.0f), At(ItemType::Donut, 0.0f, 5.5f), At(ItemType::Cookie, 0.0f, 4.0f, 0.3f)},
             {},
             AimReason::PushIntoPair,
             0.0f,
             0.1f},
        // Even the lightest, fastest kind stops on an empty table.
        Case{"EmptyTableLightShotStops", ItemType::Cookie, {}, {}, AimReason::Stops, 0.0f, 0.05f},
        Case{"EmptyTableHeavyShotStops", ItemType::Pie, {}, {}, AimReason::Stops, 0.0f, 0.05f},
        // A pie beyond a heavy shot's reach is not a target: the shot would stop short of it.
        Case{"PartnerOutOfReach", ItemType::Pie, {At(ItemType::Pie, 1.0f, 9.0f)}, {}, AimReason::Stops, 0.0f, 0.05f}),
    [](const ::testing::TestParamInfo<Case>& info) { return info.param.name; });

TEST(AimChoiceAvoid, ADeadLaneIsLeftForAnotherWithinThePartnersReach) {
  const std::vector<TableItem> table{At(ItemType::Muffin, 0.0f, 6.0f)};
  const Sim::Aim aim = Sim::ChooseAim(ShotOf(ItemType::Muffin), table, {0.0f});
  EXPECT_EQ(aim.reason, AimReason::SameKind);
  EXPECT_GE(std::abs(aim.x), Sim::AvoidRadius);
}

TEST(AimChoiceKnock, AnItemNearTheFarEdgeIsNotKnockedOffWhenTheLaneBesideIsFree) {
  // Any hit on the waffle at the very edge pushes it off; a free lane only costs the cookie.
  const std::vector<TableItem> table{At(ItemType::Waffle, 0.0f, 9.55f)};
  Sim::Shot shot = ShotOf(ItemType::Cookie);
  shot.speed = FastEnoughToSlideOff;
  const Sim::Aim aim = Sim::ChooseAim(shot, table);
  EXPECT_EQ(aim.reason, AimReason::Wasted);
  EXPECT_GT(std::abs(aim.x), 0.9f * (0.26f + 0.535f)) << "at most a graze";
}

}  // namespace

namespace {

struct HungerCase {
  std::string name;
  float health;
  std::vector<TableItem> table;
  AimReason reason;
};

void PrintTo(const HungerCase& c, std::ostream* os) { *os << c.name; }

class AimHunger : public ::testing::TestWithParam<HungerCase> {};

// Whatever goes over the far edge is eaten and refills the health bar.
TEST_P(AimHunger, AStarvingDinosaurIsFedFirst) {
  const HungerCase& c = GetParam();
  Sim::Shot shot = ShotOf(ItemType::Cookie);
  shot.speed = FastEnoughToSlideOff;
  shot.health = c.health;
  EXPECT_EQ(Sim::ChooseAim(shot, c.table).reason, c.reason);
}

INSTANTIATE_TEST_SUITE_P(
    Health, AimHunger,
    ::testing::Values(
        HungerCase{"FullBarMerges", 1.0f, {At(ItemType::Cookie, 0.0f, 6.0f)}, AimReason::SameKind},
        HungerCase{"LowBarStillMerges", 0.4f, {At(ItemType::Cookie, 0.0f, 6.0f)}, AimReason::SameKind},
        HungerCase{
            "LowBarFeedsRatherThanBlocks",
            0.4f,
            {At(ItemType::Donut, -1.45f, 5.0f), At(ItemType::Donut, 0.0f, 5.0f), At(ItemType::Donut, 1.45f, 5.0f)},
            AimReason::Wasted},
        HungerCase{"StarvingBarFeedsRatherThanMerges", 0.2f, {At(ItemType::Cookie, 0.0f, 6.0f)}, AimReason::Wasted}),
    [](const ::testing::TestParamInfo<HungerCase>& info) { return info.param.name; });

}  // namespace
