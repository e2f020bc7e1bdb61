#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Scene.hpp"
#include "engine/core/TestClock.hpp"
#include "engine/core/Time.hpp"
#include "engine/input/Input.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/input/PointerScript.hpp"
#include "engine/render/Screen.hpp"
#include "game/framework/events/Records.hpp"
#include "game/gameplay/input/TouchInputManager.hpp"

using Engine::Vector2;
namespace Pointer = Engine::Testing;

namespace {

// A scene with the input system and a touch input manager on a 1080 × 1920 screen; it logs the
// names of the gesture records in order of delivery.
class TouchInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Screen::SetSize(1080, 1920);
    Engine::Input::SetUiHitTest(nullptr);
    scene = std::make_unique<Engine::Scene>();
    scene->AddSystem<Engine::InputSystem>();
    scene->CreateObject("Touch").AddComponent<TouchInputManager>();
    Orvel::Event<TapDetected>::AddListener(this, &TouchInputTest::OnTap);
    Orvel::Event<HoldStartDetected>::AddListener(this, &TouchInputTest::OnHoldStart);
    Orvel::Event<HoldEndDetected>::AddListener(this, &TouchInputTest::OnHoldEnd);
    Orvel::Event<SwipeStartDetected>::AddListener(this, &TouchInputTest::OnSwipeStart);
    Orvel::Event<SwipeEndDetected>::AddListener(this, &TouchInputTest::OnSwipeEnd);
  }
  void TearDown() override {
    Orvel::Event<TapDetected>::RemoveListener(this, &TouchInputTest::OnTap);
    Orvel::Event<HoldStartDetected>::RemoveListener(this, &TouchInputTest::OnHoldStart);
    Orvel::Event<HoldEndDetected>::RemoveListener(this, &TouchInputTest::OnHoldEnd);
    Orvel::Event<SwipeStartDetected>::RemoveListener(this, &TouchInputTest::OnSwipeStart);
    Orvel::Event<SwipeEndDetected>::RemoveListener(this, &TouchInputTest::OnSwipeEnd);
    scene.reset();
    Engine::Input::SetUiHitTest(nullptr);
    Engine::Input::Reset();
    Engine::Screen::Reset();
    Engine::Time::Reset();
  }

  void OnTap(const TapDetected&) { log.push_back("Tap"); }
  void OnHoldStart(const HoldStartDetected&) { log.push_back("HoldStart"); }
  void OnHoldEnd(const HoldEndDetected&) { log.push_back("HoldEnd"); }
  void OnSwipeStart(const SwipeStartDetected&) { log.push_back("SwipeStart"); }
  void OnSwipeEnd(const SwipeEndDetected& e) {
    log.push_back("SwipeEnd");
    swipeEnds.push_back(e);
  }

  using Log = std::vector<std::string>;
  std::unique_ptr<Engine::Scene> scene;
  Engine::TestClock clock;
  Log log;
  std::vector<SwipeEndDetected> swipeEnds;
};

TEST_F(TouchInputTest, PressGivesTapHoldAndSwipeStartInOrderAndShortSlideNoSwipeEnd) {
  Pointer::Press(*scene, clock, {300, 900});
  EXPECT_EQ(log, (Log{"Tap", "HoldStart", "SwipeStart"}));
  Pointer::DragTo(*scene, clock, {350, 900}, 5);
  Pointer::Release(*scene, clock);
  EXPECT_EQ(log, (Log{"Tap", "HoldStart", "SwipeStart", "HoldEnd"}));
  EXPECT_EQ(Orvel::Event<HoldEndDetected>::Last()->Position, Vector2(350, 900));
  EXPECT_EQ(Orvel::Event<TapDetected>::Last()->Position, Vector2(300, 900));
}

// The swipe ends once the pointer is more than a tenth of the screen width from its start.
TEST_F(TouchInputTest, SwipeEndsPastATenthOfTheScreenWidth) {
  struct Case {
    int screenWidth;
    Vector2 move;
    std::optional<SwipeDirection> direction;  // nothing: no swipe end
  };
  const Vector2 start{540, 960};
  for (const Case c : {Case{1080, {108, 0}, std::nullopt}, Case{1080, {0, -108}, std::nullopt},
                       Case{1080, {109, 0}, SwipeDirection::Right}, Case{1080, {-120, 10}, SwipeDirection::Left},
                       Case{1080, {60, 90}, SwipeDirection::Up},      // 108.2 px
                       Case{1080, {-80, -80}, SwipeDirection::Down},  // exact diagonal counts as vertical
                       Case{720, {75, 0}, SwipeDirection::Right}, Case{720, {70, 0}, std::nullopt}}) {
    Engine::Screen::SetSize(c.screenWidth, 1920);
    log.clear();
    swipeEnds.clear();
    Pointer::Press(*scene, clock, start);
    Pointer::MoveTo(*scene, clock, start + c.move);
    const std::string label = std::to_string(c.screenWidth) + " px, move (" + std::to_string(c.move.x) + ", " +
                              std::to_string(c.move.y) + ")";
    if (c.direction) {
      ASSERT_EQ(swipeEnds.size(), 1u) << label;
      EXPECT_EQ(swipeEnds[0].Direction, *c.direction) << label;
      EXPECT_EQ(swipeEnds[0].StartPosition, start) << label;
      EXPECT_EQ(swipeEnds[0].EndPosition, start + c.move) << label;
    } else {
      EXPECT_TRUE(swipeEnds.empty()) << label;
    }
    // Travelling on ends the swipe at most once per press; the release only ends the hold.
    Pointer::MoveTo(*scene, clock, start + c.move * 3.0f);
    Pointer::MoveTo(*scene, clock, start + c.move * 5.0f);
    Pointer::Release(*scene, clock);
    EXPECT_EQ(swipeEnds.size(), 1u) << label;
    EXPECT_EQ(log.back(), "HoldEnd") << label;
  }
}

TEST_F(TouchInputTest, HoldDurationCountsRealSecondsUnderSlowMotion) {
  Engine::Time::SetTimeScale(0.2f);
  Pointer::Press(*scene, clock, {540, 300});
  clock.Frames(*scene, 59);
  Pointer::Release(*scene, clock);
  ASSERT_EQ(log.back(), "HoldEnd");
  // The press frame is not counted: 59 held frames and the release frame, 1/60 s each.
  EXPECT_NEAR(Orvel::Event<HoldEndDetected>::Last()->Duration, 1.0f, 1e-4f);
}

// The left half of the screen is a button. A swipe is over UI when it starts or ends on it.
TEST_F(TouchInputTest, SwipeIsOverUiWhenEitherEndIsOnAButton) {
  Engine::Input::SetUiHitTest([](Vector2 p) { return p.x < 540; });
  Pointer::Press(*scene, clock, {400, 900});
  EXPECT_TRUE(Orvel::Event<TapDetected>::Last()->IsOverUI);
  EXPECT_TRUE(Orvel::Event<HoldStartDetected>::Last()->IsOverUI);
  EXPECT_TRUE(Orvel::Event<SwipeStartDetected>::Last()->IsOverUI);
  Pointer::DragTo(*scene, clock, {800, 900}, 4);
  Pointer::Release(*scene, clock);
  EXPECT_FALSE(Orvel::Event<HoldEndDetected>::Last()->IsOverUI) << "released over the table";

  // The swipe ends on the first frame past 108 px, so this one must get onto the button at once.
  Pointer::Press(*scene, clock, {600, 900});
  EXPECT_FALSE(Orvel::Event<SwipeStartDetected>::Last()->IsOverUI);
  Pointer::MoveTo(*scene, clock, {400, 900});
  Pointer::Release(*scene, clock);

  ASSERT_EQ(swipeEnds.size(), 2u);
  EXPECT_TRUE(swipeEnds[0].IsOverUI) << "started on the button";
  EXPECT_TRUE(swipeEnds[1].IsOverUI) << "ended on the button";
}

}  // namespace
