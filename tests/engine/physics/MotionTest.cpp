#include <cstring>

#include "PhysicsFixture.hpp"

using namespace Engine;
using Engine::Testing::PhysicsFixture;

namespace {

using MotionTest = PhysicsFixture;

TEST_F(MotionTest, BallFallsUnderGravityAndItsTransformFollows) {
  GameObject& ball = Ball({0, 100, 0});
  Steps(50);  // one second
  const float fallen = 100.0f - ball.transform().Position().y;
  // ½·g·t² = 4.905; one-step integration overshoots by up to g·dt·t/2 ≈ 0.1.
  EXPECT_GT(fallen, 4.9f);
  EXPECT_LT(fallen, 5.01f);
  EXPECT_NEAR(ball.GetComponent<Rigidbody>()->Velocity().y, -9.81f, 1e-3f);
  EXPECT_EQ(ball.transform().Position(), ball.GetComponent<Rigidbody>()->Position());
}

struct ForceCase {
  const char* name;
  ForceMode mode;
  float mass;
  Vector3 applied;
  Vector3 expectedChange;  // after one 0.02 s step
};

TEST_F(MotionTest, ForceModesChangeVelocityAsDocumented) {
  const ForceCase cases[] = {
      {"impulse J/m", ForceMode::Impulse, 2.0f, {0, 0, 18}, {0, 0, 9}},
      {"velocity change ignores mass", ForceMode::VelocityChange, 5.0f, {1, 2, 3}, {1, 2, 3}},
      {"force F/m over a step", ForceMode::Force, 4.0f, {100, 0, 0}, {0.5f, 0, 0}},
      {"acceleration a over a step", ForceMode::Acceleration, 4.0f, {0, 50, 0}, {0, 1, 0}},
  };
  float x = 0;
  for (const ForceCase& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject& go = Ball({x += 10, 5, 0}, 0.5f, c.mass);
    auto* rb = go.GetComponent<Rigidbody>();
    rb->useGravity = false;
    rb->AddForce(c.applied, c.mode);
    Steps(1);
    const Vector3 v = rb->Velocity();
    EXPECT_NEAR(v.x, c.expectedChange.x, 1e-4f);
    EXPECT_NEAR(v.y, c.expectedChange.y, 1e-4f);
    EXPECT_NEAR(v.z, c.expectedChange.z, 1e-4f);
  }
}

TEST_F(MotionTest, ImpulseRightAfterCreationActsAtOnce) {
  // Spawners create a body and kick it in the same breath, before any physics step.
  GameObject& go = Ball({0, 5, 0}, 0.5f, 0.5f);
  auto* rb = go.GetComponent<Rigidbody>();
  rb->SetVelocity(Vector3(0));
  rb->AddForce({0, 0, 3}, ForceMode::Impulse);
  EXPECT_NEAR(rb->Velocity().z, 6.0f, 1e-5f);
}

TEST_F(MotionTest, KinematicBodyFollowsMovesPushesButIsNotPushed) {
  Floor();
  GameObject& paddle = Box({-3, 0.5f, 0}, {1, 1, 1}, true, "paddle");
  auto* kin = paddle.GetComponent<Rigidbody>();
  kin->isKinematic = true;
  GameObject& ball = Ball({0, 0.5f, 0});
  Steps(20);  // settle
  EXPECT_NEAR(paddle.transform().Position().y, 0.5f, 1e-6f) << "gravity does not move a kinematic body";

  // Sweep the paddle along +x through the ball's place, 0.1 per step.
  for (int i = 1; i <= 40; ++i) {
    kin->MovePosition({-3 + 0.1f * i, 0.5f, 0});
    Steps(1);
    EXPECT_NEAR(paddle.transform().Position().x, -3 + 0.1f * i, 1e-5f);
  }
  EXPECT_NEAR(kin->Velocity().x, 5.0f, 1e-3f) << "velocity derived from the move";
  EXPECT_GT(ball.transform().Position().x, 1.0f) << "the ball was pushed ahead";
  EXPECT_NEAR(paddle.transform().Position().z, 0.0f, 1e-6f);
}

TEST_F(MotionTest, KinematicFlagSwitchesAtRunTime) {
  GameObject& go = Ball({0, 10, 0});
  auto* rb = go.GetComponent<Rigidbody>();
  Steps(10);
  rb->isKinematic = true;
  Steps(1);
  const float heldAt = go.transform().Position().y;
  Steps(25);
  EXPECT_EQ(go.transform().Position().y, heldAt) << "a kinematic body hangs still";

  rb->isKinematic = false;
  Steps(1);
  EXPECT_NEAR(rb->Velocity().y, -9.81f * 0.02f, 1e-4f) << "released from rest";
  Steps(24);
  EXPECT_LT(go.transform().Position().y, heldAt - 0.5f);
}

TEST_F(MotionTest, TransformSetByCodeTeleportsAndResetRotationStopsTheSpin) {
  GameObject& go = Ball({0, 10, 0});
  auto* rb = go.GetComponent<Rigidbody>();
  rb->useGravity = false;
  rb->SetVelocity({1, 0, 0});
  rb->SetAngularVelocity({0, 3, 0});
  Steps(10);
  ASSERT_GT(glm::angle(go.transform().Rotation()), 0.1f);

  go.transform().SetPosition({5, 5, 5});
  Steps(1);
  EXPECT_NEAR(go.transform().Position().x, 5.02f, 1e-4f) << "teleported, velocity kept";
  EXPECT_NEAR(go.transform().Position().y, 5.0f, 1e-5f);

  rb->ResetRotation();
  EXPECT_EQ(go.transform().Rotation(), Math::Identity());
  EXPECT_EQ(rb->AngularVelocity(), Vector3(0));
  Steps(5);
  EXPECT_NEAR(glm::angle(go.transform().Rotation()), 0.0f, 1e-5f);
}

TEST_F(MotionTest, FrozenAxesStayPut) {
  GameObject& go = Ball({0, 10, 0});
  auto* rb = go.GetComponent<Rigidbody>();
  rb->constraints = RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation;
  rb->AddForce({2, 5, 0}, ForceMode::VelocityChange);
  rb->AddTorque({0, 4, 0}, ForceMode::VelocityChange);
  Steps(25);
  EXPECT_EQ(go.transform().Position().y, 10.0f);
  EXPECT_NEAR(go.transform().Position().x, 1.0f, 1e-4f);
  EXPECT_EQ(go.transform().Rotation(), Math::Identity());
}

TEST_F(MotionTest, RestingBodyFallsAsleepAndWakesUp) {
  Floor();
  GameObject& box = Box({0, 0.6f, 0}, {1, 1, 1}, true);
  auto* rb = box.GetComponent<Rigidbody>();
  Steps(250);
  EXPECT_TRUE(rb->IsSleeping());
  rb->WakeUp();
  EXPECT_FALSE(rb->IsSleeping());
  rb->AddForce({0, 5, 0}, ForceMode::VelocityChange);
  Steps(5);
  EXPECT_GT(box.transform().Position().y, 0.8f);
}

TEST(PhysicsAdoption, BodiesCreatedBeforeTheWorldJoinIt) {
  Scene scene;
  GameObject& ball = scene.CreateObject("ball");
  ball.transform().SetLocalPosition({0, 10, 0});
  ball.AddComponent<SphereCollider>();
  ball.AddComponent<Rigidbody>();
  PhysicsWorld& world = scene.AddSystem<PhysicsWorld>();
  TestClock{0.02f}.Frames(scene, 10);
  EXPECT_EQ(world.BodyCount(), 1);
  EXPECT_LT(ball.transform().Position().y, 9.9f);
}

// Everything a run leaves behind, as raw bytes.
std::vector<float> RunPile() {
  Scene scene;
  scene.AddSystem<PhysicsWorld>();
  GameObject& floor = scene.CreateObject("floor");
  floor.transform().SetLocalPosition({0, -0.5f, 0});
  floor.AddComponent<BoxCollider>()->size = {20, 1, 20};
  std::vector<Rigidbody*> bodies;
  for (int i = 0; i < 12; ++i) {
    GameObject& go = scene.CreateObject("piece");
    go.transform().SetLocalPosition({0.13f * (i % 3), 0.6f + 1.1f * i, 0.07f * (i % 4)});
    go.transform().localRotation = Math::Euler(7.0f * i, 11.0f * i, 3.0f * i);
    if (i % 3 == 0) go.AddComponent<SphereCollider>()->radius = 0.45f;
    if (i % 3 == 1) go.AddComponent<BoxCollider>()->size = {0.8f, 0.5f, 0.9f};
    if (i % 3 == 2)
      go.AddComponent<ConvexHullCollider>(
          std::vector<Vector3>{{-0.5f, 0, -0.4f}, {0.5f, 0, -0.4f}, {0, 0, 0.5f}, {0, 0.6f, 0}});
    auto* rb = go.AddComponent<Rigidbody>();
    rb->mass = 0.5f + 0.1f * i;
    bodies.push_back(rb);
  }
  bodies[3]->AddTorque({1, 2, 3}, ForceMode::Impulse);
  bodies[7]->AddForce({0.5f, 0, -0.25f}, ForceMode::Impulse);
  TestClock{1.0f / 60.0f}.Frames(scene, 240);
  std::vector<float> out;
  for (Rigidbody* rb : bodies) {
    const Vector3 p = rb->transform().Position();
    const Quaternion q = rb->transform().Rotation();
    out.insert(out.end(), {p.x, p.y, p.z, q.w, q.x, q.y, q.z});
  }
  return out;
}

TEST(PhysicsDeterminism, IdenticalRunsGiveBitIdenticalPoses) {
  const std::vector<float> first = RunPile();
  const std::vector<float> second = RunPile();
  ASSERT_EQ(first.size(), second.size());
  EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(float)), 0);
  // The pile did something: the top piece came down a long way.
  EXPECT_LT(first[11 * 7 + 1], 8.0f);
}

}  // namespace
