#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/core/Routine.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/TestClock.hpp"

using namespace Engine;

namespace {

int Lines(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

struct Counter : Component {
  int updates = 0, lateUpdates = 0, fixedUpdates = 0;
  void Update() override { ++updates; }
  void LateUpdate() override { ++lateUpdates; }
  void FixedUpdate() override { ++fixedUpdates; }
};

struct Failing : Component {
  const char* where;
  explicit Failing(const char* w) : where(w) {}
  void Fail(const char* hook) {
    if (std::string(where) == hook) throw std::runtime_error(std::string("broken ") + hook);
  }
  void Start() override { Fail("Start"); }
  void FixedUpdate() override { Fail("FixedUpdate"); }
  void Update() override { Fail("Update"); }
  void LateUpdate() override { Fail("LateUpdate"); }
};

// One failing hook costs that hook, not the game: the frame goes on with every other component,
// the next frames run, and the failure is said once.
TEST(FrameFailureTest, AThrowingHookIsReportedOnceAndTheFrameCarriesOn) {
  for (const char* hook : {"Start", "FixedUpdate", "Update", "LateUpdate"}) {
    SCOPED_TRACE(hook);
    Scene scene;
    TestClock clock{0.02f};
    Counter* before = scene.CreateObject("before").AddComponent<Counter>();
    scene.CreateObject("broken").AddComponent<Failing>(hook);
    Counter* after = scene.CreateObject("after").AddComponent<Counter>();

    ::testing::internal::CaptureStderr();
    EXPECT_NO_THROW(clock.Frames(scene, 3));
    const std::string err = ::testing::internal::GetCapturedStderr();

    for (Counter* c : {before, after}) {
      EXPECT_EQ(c->updates, 3);
      EXPECT_EQ(c->lateUpdates, 3);
      EXPECT_EQ(c->fixedUpdates, 3);
    }
    EXPECT_EQ(Lines(err), 1) << err;
    EXPECT_NE(err.find(hook), std::string::npos) << err;
    EXPECT_NE(err.find(std::string("broken ") + hook), std::string::npos) << err;
    EXPECT_NE(err.find("'broken'"), std::string::npos) << err;
  }
}

struct FailingLater : Component {
  int* steps;
  explicit FailingLater(int* s) : steps(s) {}
  void Start() override {
    StartRoutine([](int* steps) -> Routine {
      co_await WaitForSeconds(0.05f);
      ++*steps;
      throw std::runtime_error("routine broke");
    }(steps));
    InvokeAfter(0.03f, [] { throw std::logic_error("delayed call broke"); });
  }
};

TEST(FrameFailureTest, ThrowingRoutinesAndDelayedCallsAreReportedAndTheFrameCarriesOn) {
  Scene scene;
  TestClock clock{0.02f};
  int steps = 0;
  scene.CreateObject("later").AddComponent<FailingLater>(&steps);
  Counter* other = scene.CreateObject("other").AddComponent<Counter>();
  ::testing::internal::CaptureStderr();
  EXPECT_NO_THROW(clock.Frames(scene, 10));
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(steps, 1);
  EXPECT_EQ(other->updates, 10);
  EXPECT_EQ(Lines(err), 2) << err;
  EXPECT_NE(err.find("routine broke"), std::string::npos) << err;
  EXPECT_NE(err.find("delayed call broke"), std::string::npos) << err;
}

struct FailingOnDestroy : Component {
  void OnDestroy() override { throw std::runtime_error("teardown broke"); }
};
struct Witness : Component {
  bool* destroyed;
  explicit Witness(bool* d) : destroyed(d) {}
  void OnDestroy() override { *destroyed = true; }
};

// Destruction is part of the frame too: a throwing OnDestroy does not stop the others of its group
// from being told, nor the objects from going.
TEST(FrameFailureTest, AThrowingOnDestroyLeavesNothingHalfDestroyed) {
  Scene scene;
  bool witnessed = false;
  GameObject& doomed = scene.CreateObject("doomed");
  doomed.AddComponent<FailingOnDestroy>();
  doomed.AddComponent<Witness>(&witnessed);
  Counter* other = scene.CreateObject("other").AddComponent<Counter>();
  TestClock clock{0.02f};
  clock.Frames(scene, 1);
  ::testing::internal::CaptureStderr();
  scene.Destroy(doomed);
  EXPECT_NO_THROW(clock.Frames(scene, 2));
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_TRUE(witnessed);
  EXPECT_EQ(scene.Find("doomed"), nullptr);
  EXPECT_EQ(other->updates, 3);
  EXPECT_EQ(Lines(err), 1) << err;
  EXPECT_NE(err.find("teardown broke"), std::string::npos) << err;
}

}  // namespace
