#pragma once
#include <functional>

#include "engine/math/Math.hpp"

namespace Engine {

// The primary pointer: the left mouse button, or the first finger on a touch screen. Positions are
// screen pixels with the origin at the bottom-left corner and y upwards (see Screen).
//
// The platform backend (or a test) calls FeedPointer whenever it learns the pointer's state. The
// scene's InputSystem latches that state at the start of each frame, so GetPointerDown and
// GetPointerUp are each true for exactly one frame per press. Presses and releases are queued:
// a press and a release that arrive within one frame still give a frame with GetPointerDown, then
// the next frame with GetPointerUp (at the position each was fed with); a latched frame takes at
// most one of them. Moves in between update the position only.
class Input {
 public:
  static bool GetPointerDown() { return down; }  // went down this frame
  static bool GetPointer() { return held; }      // is down this frame (also on its down frame, not on its up frame)
  static bool GetPointerUp() { return up; }      // went up this frame
  static Vector2 PointerPosition() { return position; }

  // Backend feed: the pointer is now down (or up) at this position. Repeating the same state is a move.
  static void FeedPointer(bool isDown, Vector2 screenPosition);
  static void MovePointer(Vector2 screenPosition);  // a move, keeping the fed button state

  // Whether a screen position lies over an element of the UI that takes touches. The UI toolkit
  // installs the test; without one (or after SetUiHitTest(nullptr)) nothing is over UI.
  static void SetUiHitTest(std::function<bool(Vector2)> hitTest);
  static bool IsPointerOverUI(Vector2 screenPosition);
  static bool IsPointerOverUI() { return IsPointerOverUI(position); }

  // Forgets the pointer and any queued events (not the UI test). A new InputSystem does it.
  static void Reset();
  // Takes the next frame's state from the feed. Called by InputSystem::BeginFrame.
  static void Latch();

 private:
  static inline bool down = false, held = false, up = false;
  static inline Vector2 position{0.0f};
};

}  // namespace Engine
