#include <cmath>
#include <functional>
#include <limits>

#include "PhysicsFixture.hpp"

namespace Engine::Testing {
namespace {

using BadInputTest = PhysicsFixture;

constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
constexpr float Inf = std::numeric_limits<float>::infinity();

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool Finite(const Quaternion& q) {
  return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

// One bad number given to one body of a heap of touching balls: refused (one line says so), the body
// keeps the state it had, and no body of the heap ever holds a value that is not finite.
TEST_F(BadInputTest, NonFiniteInputsAreRefusedAndSpreadNowhere) {
  struct Case {
    const char* what;
    std::function<void(Rigidbody&)> apply;
  };
  const Case cases[] = {
      {"NaN velocity", [](Rigidbody& rb) { rb.SetVelocity(Vector3(NaN, 0, 0)); }},
      {"infinite velocity", [](Rigidbody& rb) { rb.SetVelocity(Vector3(0, -Inf, 0)); }},
      {"NaN spin", [](Rigidbody& rb) { rb.SetAngularVelocity(Vector3(0, NaN, 0)); }},
      {"infinite spin", [](Rigidbody& rb) { rb.SetAngularVelocity(Vector3(Inf, 0, 0)); }},
      {"NaN force", [](Rigidbody& rb) { rb.AddForce(Vector3(0, 0, NaN)); }},
      {"infinite acceleration", [](Rigidbody& rb) { rb.AddForce(Vector3(Inf, 0, 0), ForceMode::Acceleration); }},
      {"NaN impulse", [](Rigidbody& rb) { rb.AddForce(Vector3(NaN, NaN, NaN), ForceMode::Impulse); }},
      {"infinite impulse", [](Rigidbody& rb) { rb.AddForce(Vector3(0, Inf, 0), ForceMode::Impulse); }},
      {"NaN velocity change", [](Rigidbody& rb) { rb.AddForce(Vector3(0, NaN, 0), ForceMode::VelocityChange); }},
      {"NaN torque", [](Rigidbody& rb) { rb.AddTorque(Vector3(NaN, 0, 0)); }},
      {"infinite torque impulse", [](Rigidbody& rb) { rb.AddTorque(Vector3(0, 0, -Inf), ForceMode::Impulse); }},
      {"NaN angular acceleration", [](Rigidbody& rb) { rb.AddTorque(Vector3(0, NaN, 0), ForceMode::Acceleration); }},
      {"NaN mass", [](Rigidbody& rb) { rb.mass = NaN; }},
      {"infinite mass", [](Rigidbody& rb) { rb.mass = Inf; }},
  };
  // A heap of five touching balls on a floor; the middle one is pushed, then given `bad` (twice),
  // then everything runs on. Returns every ball's pose and velocities at the end.
  const auto run = [](const std::function<void(Rigidbody&)>& bad, std::string* err) {
    Scene scene;
    scene.AddSystem<PhysicsWorld>();
    GameObject& floor = scene.CreateObject("floor");
    floor.transform().SetLocalPosition(Vector3(0, -0.5f, 0));
    floor.AddComponent<BoxCollider>()->size = Vector3(40, 1, 40);
    std::vector<Rigidbody*> balls;
    for (int i = 0; i < 5; ++i) {
      GameObject& ball = scene.CreateObject("ball");
      ball.transform().SetLocalPosition(Vector3(static_cast<float>(i) * 0.99f, 0.5f, 0));
      ball.AddComponent<SphereCollider>()->radius = 0.5f;
      balls.push_back(ball.AddComponent<Rigidbody>());
    }
    const TestClock steps{0.02f};
    steps.Frames(scene, 5);
    balls[2]->SetVelocity(Vector3(1, 0, 0));
    if (bad) {
      const Vector3 before = balls[2]->Velocity();
      ::testing::internal::CaptureStderr();
      bad(*balls[2]);
      bad(*balls[2]);  // a second time says nothing more
      steps.Frames(scene, 1);
      *err = ::testing::internal::GetCapturedStderr();
      EXPECT_TRUE(Finite(balls[2]->Velocity()));
      (void)before;
    } else {
      steps.Frames(scene, 1);
    }
    steps.Frames(scene, 60);
    std::vector<float> state;
    for (Rigidbody* ball : balls) {
      EXPECT_TRUE(Finite(ball->Position()));
      EXPECT_TRUE(Finite(ball->Rotation()));
      EXPECT_TRUE(Finite(ball->Velocity()));
      EXPECT_TRUE(Finite(ball->AngularVelocity()));
      for (const Vector3& v : {ball->Position(), ball->Velocity(), ball->AngularVelocity()})
        state.insert(state.end(), {v.x, v.y, v.z});
    }
    return state;
  };
  const std::vector<float> undisturbed = run(nullptr, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string err;
    const std::vector<float> state = run(c.apply, &err);
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_NE(err.find("'ball'"), std::string::npos) << err;
    // Refused means refused: the heap moves exactly as if nothing had been asked.
    EXPECT_EQ(state, undisturbed);
  }
}

}  // namespace
}  // namespace Engine::Testing
