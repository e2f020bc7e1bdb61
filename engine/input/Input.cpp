#include "engine/input/Input.hpp"

#include <deque>

namespace Engine {

namespace {
struct PointerEvent {
  bool down;
  Vector2 position;
};
// Button changes fed since the last latch, oldest first, and the newest fed state.
std::deque<PointerEvent> pending;
bool fedDown = false;
Vector2 fedPosition{0.0f};
std::function<bool(Vector2)> uiHitTest;
}  // namespace

void Input::FeedPointer(bool isDown, Vector2 screenPosition) {
  if (isDown != fedDown) pending.push_back({isDown, screenPosition});
  fedDown = isDown;
  fedPosition = screenPosition;
}

void Input::MovePointer(Vector2 screenPosition) { fedPosition = screenPosition; }

void Input::Latch() {
  down = up = false;
  if (pending.empty()) {
    position = fedPosition;
    return;
  }
  const PointerEvent e = pending.front();
  pending.pop_front();
  down = e.down;
  up = !e.down;
  held = e.down;
  // While more changes wait, this frame shows the pointer where it changed; otherwise where it is now.
  position = pending.empty() ? fedPosition : e.position;
}

void Input::SetUiHitTest(std::function<bool(Vector2)> hitTest) { uiHitTest = std::move(hitTest); }

bool Input::IsPointerOverUI(Vector2 screenPosition) { return uiHitTest && uiHitTest(screenPosition); }

void Input::Reset() {
  pending.clear();
  fedDown = false;
  fedPosition = Vector2(0.0f);
  down = held = up = false;
  position = Vector2(0.0f);
}

}  // namespace Engine
