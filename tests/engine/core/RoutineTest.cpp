#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "engine/core/Random.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/TestClock.hpp"
#include "engine/core/Time.hpp"

using namespace Engine;

namespace {

struct Host : Component {
  std::vector<double> stamps;  // scaled time at each step of a routine
  Routine WaitTwice(float seconds) {
    co_await WaitForSeconds(seconds);
    stamps.push_back(Time::SinceStart());
    co_await WaitForSeconds(seconds);
    stamps.push_back(Time::SinceStart());
  }
  Routine Real(float seconds) {
    co_await WaitForSecondsRealtime(seconds);
    stamps.push_back(Time::UnscaledSinceStart());
  }
  Routine Inner() {
    co_await WaitForSeconds(0.1f);
    stamps.push_back(1);
  }
  Routine Outer() {
    co_await Inner();
    stamps.push_back(2);
    co_await WaitForFixedUpdate();
    stamps.push_back(Time::InFixedStep() ? 3 : -3);
  }
  Routine Throws() {
    co_await WaitForNextFrame();
    throw std::runtime_error("boom");
  }
  Routine StopsItself() {
    co_await WaitForNextFrame();
    stamps.push_back(1);
    StopAllRoutines();
    co_await WaitForNextFrame();
    stamps.push_back(2);  // never reached
  }
};

struct RoutineTest : ::testing::Test {
  Scene scene;
  TestClock clock{0.01f};
  Host* host = scene.CreateObject("host").AddComponent<Host>();
};

TEST_F(RoutineTest, ScaledWaitsStretchUnderTimeScaleRealWaitsDoNot) {
  Time::SetTimeScale(0.5f);
  host->StartRoutine(host->WaitTwice(0.1f));
  host->StartRoutine(host->Real(0.1f));
  clock.Frames(scene, 10);  // 0.1 s real = 0.05 s scaled
  ASSERT_EQ(host->stamps.size(), 1u);
  EXPECT_NEAR(host->stamps[0], 0.1, 1e-6);  // the real-time routine
  clock.Frames(scene, 10);
  ASSERT_EQ(host->stamps.size(), 2u);
  EXPECT_NEAR(host->stamps[1], 0.1, 1e-6);  // first scaled wait ended after 0.2 s of real time
  Time::SetTimeScale(2.0f);
  clock.Frames(scene, 4);  // 0.04 s real = 0.08 s scaled: not yet
  EXPECT_EQ(host->stamps.size(), 2u);
  clock.Frames(scene, 1);
  ASSERT_EQ(host->stamps.size(), 3u);
  EXPECT_NEAR(host->stamps[2], 0.2, 1e-6);
}

TEST_F(RoutineTest, AwaitedRoutineRunsToItsEndFirstAndFixedWaitsResumeInTheStep) {
  host->StartRoutine(host->Outer());
  clock.Frames(scene, 12);
  EXPECT_EQ(host->stamps, (std::vector<double>{1, 2, 3}));
  EXPECT_EQ(scene.RunningRoutineCount(), 0u);
}

TEST_F(RoutineTest, RoutinesEndWithTheirComponentAndOnStop) {
  host->StartRoutine(host->WaitTwice(1.0f));
  host->StartRoutine(host->StopsItself());
  clock.Frames(scene, 3);
  EXPECT_EQ(host->stamps, (std::vector<double>{1}));
  EXPECT_EQ(scene.RunningRoutineCount(), 0u);
  host->StartRoutine(host->WaitTwice(1.0f));
  EXPECT_EQ(scene.RunningRoutineCount(), 1u);
  scene.Destroy(host->gameObject());
  EXPECT_EQ(scene.RunningRoutineCount(), 0u);
  clock.Frames(scene, 200);  // nothing left to resume into freed memory
}

TEST_F(RoutineTest, ExceptionInARoutineIsReportedByTheFrameAndTheRoutineEnds) {
  host->StartRoutine(host->Throws());
  ::testing::internal::CaptureStderr();
  EXPECT_NO_THROW(clock.Frames(scene, 2));
  EXPECT_NE(::testing::internal::GetCapturedStderr().find("routine"), std::string::npos);
  EXPECT_EQ(scene.RunningRoutineCount(), 0u);
  EXPECT_NO_THROW(clock.Frames(scene, 2));
}

TEST_F(RoutineTest, DelayedCallsRunOnceAndCanBeCancelled) {
  int calls = 0;
  host->InvokeAfter(0.05f, [&] { ++calls; });
  host->InvokeAfter(0.05f, [&] { calls += 100; });
  clock.Frames(scene, 4);
  EXPECT_EQ(calls, 0);
  host->CancelInvokes();
  host->InvokeAfter(0.0f, [&] { ++calls; });
  clock.Frames(scene, 10);
  EXPECT_EQ(calls, 1);
}

TEST(TimeTest, FrameTimeIsCappedAndPhysicsStepsFollowScaledTime) {
  struct Counter : Component {
    int steps = 0;
    void FixedUpdate() override { ++steps; }
  };
  Scene scene;
  auto* c = scene.CreateObject("c").AddComponent<Counter>();
  scene.Tick(0.0f);  // Start
  scene.Tick(5.0f);
  EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), Time::MaximumDeltaTime());
  EXPECT_EQ(c->steps, 16);  // a third of a second in 0.02 s steps
  c->steps = 0;
  Time::SetTimeScale(0.25f);
  TestClock{0.02f}.Frames(scene, 8);
  EXPECT_EQ(c->steps, 2);
}

TEST(RandomTest, SeededDrawsRepeatAndStayInRange) {
  Random::Seed(42);
  std::vector<float> first;
  for (int i = 0; i < 50; ++i) first.push_back(Random::Range(-1.0f, 1.0f));
  Random::Seed(42);
  for (int i = 0; i < 50; ++i) EXPECT_EQ(Random::Range(-1.0f, 1.0f), first[i]);
  bool sawMin = false, sawMaxMinusOne = false;
  for (int i = 0; i < 1000; ++i) {
    const int v = Random::Range(3, 5);
    ASSERT_TRUE(v == 3 || v == 4);
    sawMin |= v == 3;
    sawMaxMinusOne |= v == 4;
    const Vector2 p = Random::InsideUnitCircle();
    ASSERT_LE(glm::dot(p, p), 1.0f);
  }
  EXPECT_TRUE(sawMin && sawMaxMinusOne);
  EXPECT_EQ(Random::Range(7, 7), 7);
}

}  // namespace
