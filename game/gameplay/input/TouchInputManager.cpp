#include "game/gameplay/input/TouchInputManager.hpp"

#include <cmath>

#include "engine/core/Time.hpp"
#include "engine/input/Input.hpp"
#include "engine/render/Screen.hpp"
#include "game/framework/events/Records.hpp"

using Engine::Input;
using Engine::Vector2;

SwipeDirection TouchInputManager::CalculateSwipeDirection(Vector2 start, Vector2 end) {
  const Vector2 delta = end - start;
  if (std::abs(delta.x) > std::abs(delta.y)) return delta.x > 0.0f ? SwipeDirection::Right : SwipeDirection::Left;
  return delta.y > 0.0f ? SwipeDirection::Up : SwipeDirection::Down;
}

bool TouchInputManager::IsOverUI(Vector2 position) { return Input::IsPointerOverUI(position); }

void TouchInputManager::Update() {
  CheckTap();
  CheckHold();
  CheckSwipe();
}

void TouchInputManager::CheckTap() {
  if (!Input::GetPointerDown()) return;
  const Vector2 position = Input::PointerPosition();
  TapDetected(position, IsOverUI(position)).Invoke();
}

void TouchInputManager::CheckHold() {
  if (!isHolding) {
    if (!Input::GetPointerDown()) return;
    const Vector2 position = Input::PointerPosition();
    HoldStartDetected(position, IsOverUI(position)).Invoke();
    isHolding = true;
    holdDuration = 0.0f;
    return;
  }
  holdDuration += Engine::Time::UnscaledDeltaTime();
  if (Input::GetPointerUp()) {
    const Vector2 position = Input::PointerPosition();
    HoldEndDetected(position, holdDuration, IsOverUI(position)).Invoke();
    isHolding = false;
  }
}

void TouchInputManager::CheckSwipe() {
  if (!isSwiping) {
    if (!Input::GetPointerDown()) return;
    swipeStartPosition = Input::PointerPosition();
    SwipeStartDetected(swipeStartPosition, IsOverUI(swipeStartPosition)).Invoke();
    isSwiping = true;
    return;
  }
  const Vector2 position = Input::PointerPosition();
  const float width = static_cast<float>(Engine::Screen::Width());
  if (glm::length(position - swipeStartPosition) / width > SwipeDistancePercentage) {
    // A press that starts on a button and slides onto the table still belongs to the button.
    const bool overUI = IsOverUI(swipeStartPosition) || IsOverUI(position);
    SwipeEndDetected(CalculateSwipeDirection(swipeStartPosition, position), swipeStartPosition, position, overUI)
        .Invoke();
    isSwiping = false;
  }
  // A swipe that never travelled far enough ends without a record.
  if (Input::GetPointerUp()) isSwiping = false;
}
