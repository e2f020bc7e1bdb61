#pragma once
#include "engine/core/Component.hpp"
#include "engine/math/Math.hpp"
#include "game/framework/types/SwipeDirection.hpp"

// Turns the primary pointer into gesture records, every frame, in this order: a tap (TapDetected),
// a hold (HoldStartDetected, HoldEndDetected) and a swipe (SwipeStartDetected, SwipeEndDetected).
// Every press is a tap, a hold and the start of a swipe; a swipe ends, at most once per press, as
// soon as the pointer has travelled more than SwipeDistancePercentage of the screen width from where
// it went down, while still down. Each record says whether the pointer was over UI, so gameplay can
// ignore presses meant for buttons. Positions are screen pixels, origin bottom-left, y up.
class TouchInputManager : public Engine::Component {
 public:
  // Distance that ends a swipe, as a fraction of the screen width.
  static constexpr float SwipeDistancePercentage = 0.1f;

  // A hold has started and not yet ended.
  bool isHolding = false;
  // Unscaled seconds since the hold started, so slow motion does not stretch it; the frame of the
  // press itself is not counted.
  float holdDuration = 0.0f;
  // A swipe has started and has neither ended nor been dropped.
  bool isSwiping = false;
  // Pointer position where the swipe started.
  Engine::Vector2 swipeStartPosition{0.0f};

  // Right or Left when the movement is more horizontal than vertical, else Up or Down (an exact
  // diagonal counts as vertical).
  static SwipeDirection CalculateSwipeDirection(Engine::Vector2 start, Engine::Vector2 end);
  // True when some UI element is at this screen position.
  static bool IsOverUI(Engine::Vector2 position);

  void Update() override;

 private:
  void CheckTap();
  void CheckHold();
  void CheckSwipe();
};
