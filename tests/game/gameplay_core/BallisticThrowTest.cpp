#include <gtest/gtest.h>

#include <cmath>

#include "GameplayFixture.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "game/gameplay/launch/BallisticThrow.hpp"
#include "game/gameplay/launch/ItemMoving.hpp"

namespace {
using Engine::Vector3;

float ElevationDegrees(const Vector3& v) {
  return std::atan2(v.y, std::sqrt(v.x * v.x + v.z * v.z)) * Engine::Math::Rad2Deg;
}

// Where a body launched with `v` from `start` is when it has travelled the horizontal distance to `target`.
Vector3 PointAbove(const Vector3& start, const Vector3& v, const Vector3& target, float g) {
  const float horizontal = std::sqrt(v.x * v.x + v.z * v.z);
  const float d = glm::distance(Vector3(start.x, 0, start.z), Vector3(target.x, 0, target.z));
  const float t = d / horizontal;
  return start + v * t + Vector3(0, -0.5f * g * t * t, 0);
}

TEST(BallisticThrow, WinItemThrowFromTheTableMatchesTheWorkedFigures) {
  const Vector3 start(0, 0.5f, 4), target(-1, 0.9f, 10.6f);
  const auto v = BallisticLaunchVelocity(start, target, 60.0f, 9.81f);
  ASSERT_TRUE(v.has_value());
  // d = 6.675, h = -0.4 give a launch speed of 8.85.
  EXPECT_NEAR(glm::length(*v), 8.85f, 0.01f);
  EXPECT_NEAR(ElevationDegrees(*v), 60.0f, 0.01f);
  EXPECT_LT(v->x, 0.0f) << "heads slightly to -x";
  EXPECT_GT(v->z, 0.0f);
  const Vector3 arrival = PointAbove(start, *v, target, 9.81f);
  EXPECT_NEAR(arrival.x, target.x, 1e-3f);
  EXPECT_NEAR(arrival.y, target.y, 1e-3f);
  EXPECT_NEAR(arrival.z, target.z, 1e-3f);
}

struct ThrowCase {
  const char* what;
  Vector3 start, target;
  float angle;
  bool solvable;
};

class BallisticCases : public ::testing::TestWithParam<ThrowCase> {};

TEST_P(BallisticCases, ReachesTheTargetOrRefuses) {
  const ThrowCase& c = GetParam();
  const auto v = BallisticLaunchVelocity(c.start, c.target, c.angle, 9.81f);
  ASSERT_EQ(v.has_value(), c.solvable) << c.what;
  if (!v) return;
  EXPECT_TRUE(std::isfinite(v->x) && std::isfinite(v->y) && std::isfinite(v->z));
  EXPECT_NEAR(ElevationDegrees(*v), c.angle, 0.01f) << c.what;
  const Vector3 arrival = PointAbove(c.start, *v, c.target, 9.81f);
  EXPECT_NEAR(glm::distance(arrival, c.target), 0.0f, 2e-3f) << c.what;
  if (c.start.x == c.target.x) {
    EXPECT_EQ(v->x, 0.0f) << "straight ahead gets no turn";
  }
  // The horizontal part points from the start to the target.
  const Vector3 flat = glm::normalize(Vector3(c.target.x - c.start.x, 0, c.target.z - c.start.z));
  EXPECT_NEAR(glm::dot(glm::normalize(Vector3(v->x, 0, v->z)), flat), 1.0f, 1e-4f) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Throws, BallisticCases,
    ::testing::Values(ThrowCase{"straight ahead", {0, 0.5f, 4}, {0, 0.9f, 10.6f}, 60.0f, true},
                      ThrowCase{"onto a partner to the right", {-1, 0.5f, 5}, {1.45f, 0.0f, 6}, 68.0f, true},
                      ThrowCase{"onto a partner behind", {1, 0.5f, 7}, {-1.45f, 0.1f, 3}, 68.0f, true},
                      ThrowCase{"target too high for the angle", {0, 0.5f, 5}, {0.05f, 3.0f, 5.05f}, 68.0f, false},
                      ThrowCase{"target straight above", {0, 0.5f, 5}, {0, 1.5f, 5}, 60.0f, false},
                      ThrowCase{"vertical launch", {0, 0.5f, 5}, {0, 0.5f, 8}, 90.0f, false}));

// Real bodies under the scene's physics.
class KickToTargetTest : public GameplayTesting::GameplayTest {};

TEST_F(KickToTargetTest, BodyLandsOnTheTargetUnderThePhysics) {
  Compose(GameplayTesting::MakeLevel());
  SpawnLevel();
  Item* item = Place(ItemType::Cookie, Vector3(1.0f, 2.0f, 4.0f));
  item->collider->SetTrigger(true);  // flies through whatever is in the way, like a win item
  const Vector3 target(-1.0f, 0.9f, 7.0f);
  ASSERT_TRUE(parts.itemMoving->KickToTarget(*item->rb, item->transform().Position(), target, 60.0f));
  float closest = 1e9f;
  for (int i = 0; i < 150; ++i) {
    Frames(1);
    closest = std::min(closest, glm::distance(item->transform().Position(), target));
  }
  EXPECT_LT(closest, 0.1f);
}

TEST_F(KickToTargetTest, ThrowWithNoSolutionAppliesNoImpulseAndTheItemFallsWhereItIs) {
  Compose(GameplayTesting::MakeLevel());
  SpawnLevel();
  const Vector3 start(0.5f, 0.6f, 5.0f);
  Item* item = Place(ItemType::Muffin, start);
  const bool thrown = parts.itemMoving->KickToTarget(*item->rb, start, Vector3(0.5f, 4.0f, 5.1f), 68.0f);
  EXPECT_FALSE(thrown);
  EXPECT_EQ(item->rb->Velocity(), Vector3(0.0f));
  Seconds(1.5f);
  const Vector3 rest = item->transform().Position();
  // Only the bump of landing flat on the table moves it sideways.
  EXPECT_NEAR(rest.x, start.x, 0.05f);
  EXPECT_NEAR(rest.z, start.z, 0.05f);
  EXPECT_NEAR(rest.y, 0.0f, 0.06f) << "fell straight onto the table";
}

}  // namespace
