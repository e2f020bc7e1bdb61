#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scene.hpp"
#include "engine/core/TestClock.hpp"
#include "engine/input/Input.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/input/PointerScript.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Screen.hpp"

using namespace Engine;

namespace {

// What the pointer looked like in each frame, as the frame's components see it.
struct PointerJournal : Component {
  std::vector<std::string>* lines;
  explicit PointerJournal(std::vector<std::string>* l) : lines(l) {}
  void Update() override {
    std::string s;
    if (Input::GetPointerDown()) s += "down ";
    if (Input::GetPointer()) s += "held ";
    if (Input::GetPointerUp()) s += "up ";
    s += std::to_string(static_cast<int>(Input::PointerPosition().x));
    lines->push_back(s);
  }
};

struct PressCounter : Component {
  int presses = 0;
  void OnPointerDown() override { ++presses; }
};

struct InputTest : ::testing::Test {
  Scene scene;
  TestClock clock{1.0f / 60.0f};
  std::vector<std::string> frames;
  void SetUp() override {
    Screen::Reset();
    scene.AddSystem<InputSystem>();
    scene.AddSystem<PhysicsWorld>();
    scene.CreateObject("journal").AddComponent<PointerJournal>(&frames);
  }
  void TearDown() override { Input::SetUiHitTest(nullptr); }
  Camera& MainCamera() {
    GameObject& go = scene.CreateObject("camera");
    go.tag = "MainCamera";
    go.transform().SetLocalPosition({0, 5, -5});
    go.transform().LookAt({0, 0, 3});
    return *go.AddComponent<Camera>();
  }
  PressCounter& Target(const Vector3& at) {
    GameObject& go = scene.CreateObject("target");
    go.transform().SetLocalPosition(at);
    go.AddComponent<BoxCollider>();
    return *go.AddComponent<PressCounter>();
  }
};

TEST_F(InputTest, EachPressGivesOneDownFrameAndOneUpFrame) {
  Input::FeedPointer(true, {10, 0});
  clock.Frames(scene, 1);
  Input::FeedPointer(true, {20, 0});  // still down: a move
  clock.Frames(scene, 2);
  Input::FeedPointer(false, {30, 0});
  clock.Frames(scene, 2);
  EXPECT_EQ(frames, (std::vector<std::string>{"down held 10", "held 20", "held 20", "up 30", "30"}));
}

TEST_F(InputTest, PressAndReleaseWithinOneFrameAreSpreadOverTwoFrames) {
  Input::FeedPointer(true, {10, 0});
  Input::MovePointer({15, 0});
  Input::FeedPointer(false, {20, 0});
  Input::MovePointer({25, 0});
  clock.Frames(scene, 3);
  EXPECT_EQ(frames, (std::vector<std::string>{"down held 10", "up 25", "25"}));
}

TEST_F(InputTest, PressOnAColliderReachesItsObjectUnlessOverUI) {
  MainCamera();
  PressCounter& target = Target({0, 0.5f, 3});
  PressCounter& other = Target({3, 0.5f, 3});
  Testing::TapAtWorld(scene, clock, {0, 0.5f, 3});
  EXPECT_EQ(target.presses, 1);
  EXPECT_EQ(other.presses, 0);

  Testing::Tap(scene, clock, {5, 5});  // a corner with nothing in it
  EXPECT_EQ(target.presses + other.presses, 1);

  Input::SetUiHitTest([](Vector2 p) { return p.x < 540; });  // a panel over the left half
  const Vector2 left = Testing::ScreenPointOf({0, 0.5f, 3}) - Vector2(1, 0);
  Testing::Tap(scene, clock, left);
  EXPECT_EQ(target.presses, 1) << "the UI took the press";
  Testing::TapAtWorld(scene, clock, {3, 0.5f, 3});
  EXPECT_EQ(other.presses, 1);
  // Holding does not press again; only a new down does.
  Testing::Drag(scene, clock, Testing::ScreenPointOf({3, 0.5f, 3}), Testing::ScreenPointOf({3.2f, 0.5f, 3}), 5);
  EXPECT_EQ(other.presses, 2);
}

TEST_F(InputTest, PressOnAChildColliderReachesTheBodyAndTheChild) {
  MainCamera();
  GameObject& item = scene.CreateObject("item");
  item.transform().SetLocalPosition({0, 0.5f, 3});
  item.AddComponent<Rigidbody>()->isKinematic = true;
  auto* itemPresses = item.AddComponent<PressCounter>();
  GameObject& model = scene.CreateObject("model", &item.transform());
  model.AddComponent<BoxCollider>();
  auto* modelPresses = model.AddComponent<PressCounter>();
  Testing::PressAtWorld(scene, clock, {0, 0.5f, 3});
  EXPECT_EQ(itemPresses->presses, 1);
  EXPECT_EQ(modelPresses->presses, 1);
}

TEST_F(InputTest, DragHelperMovesTheHeldPointerInAStraightLine) {
  Testing::Drag(scene, clock, {100, 0}, {200, 0}, 4);
  Testing::Release(scene, clock);
  EXPECT_EQ(frames,
            (std::vector<std::string>{"down held 100", "held 125", "held 150", "held 175", "held 200", "up 200"}));
}

}  // namespace
