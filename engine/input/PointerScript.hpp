#pragma once
// Test helpers: drive the primary pointer through a scene that has an InputSystem, one frame per
// pointer event, at screen points or at world points seen through Camera::Main().
#include <stdexcept>

#include "engine/core/Scene.hpp"
#include "engine/core/TestClock.hpp"
#include "engine/input/Input.hpp"
#include "engine/render/Camera.hpp"

namespace Engine::Testing {

// Where a world point appears on screen through the main camera (throws if there is none).
inline Vector2 ScreenPointOf(const Vector3& world) {
  Camera* camera = Camera::Main();
  if (!camera) throw std::logic_error("ScreenPointOf: no main camera");
  const Vector3 s = camera->WorldToScreenPoint(world);
  return {s.x, s.y};
}

// Puts the pointer down and runs one frame (its down frame).
inline void Press(Scene& scene, const TestClock& clock, Vector2 screen) {
  Input::FeedPointer(true, screen);
  clock.Frames(scene, 1);
}
// Moves the held (or hovering) pointer to a point and runs frames (at least one).
inline void MoveTo(Scene& scene, const TestClock& clock, Vector2 screen, int frames = 1) {
  Input::MovePointer(screen);
  clock.Frames(scene, frames < 1 ? 1 : frames);
}
// Moves the pointer in a straight line from where it is to `to`, one step per frame, over `frames` frames.
inline void DragTo(Scene& scene, const TestClock& clock, Vector2 to, int frames = 10) {
  const Vector2 from = Input::PointerPosition();
  if (frames < 1) frames = 1;
  for (int i = 1; i <= frames; ++i) MoveTo(scene, clock, from + (to - from) * (static_cast<float>(i) / frames));
}
// Press at `from`, then drag to `to` over `frames` frames; the pointer stays down.
inline void Drag(Scene& scene, const TestClock& clock, Vector2 from, Vector2 to, int frames = 10) {
  Press(scene, clock, from);
  DragTo(scene, clock, to, frames);
}
// Lifts the pointer at a point and runs one frame (its up frame).
inline void Release(Scene& scene, const TestClock& clock, Vector2 screen) {
  Input::FeedPointer(false, screen);
  clock.Frames(scene, 1);
}
inline void Release(Scene& scene, const TestClock& clock) { Release(scene, clock, Input::PointerPosition()); }
// Press and release at one point: two frames.
inline void Tap(Scene& scene, const TestClock& clock, Vector2 screen) {
  Press(scene, clock, screen);
  Release(scene, clock, screen);
}

inline void PressAtWorld(Scene& scene, const TestClock& clock, const Vector3& world) {
  Press(scene, clock, ScreenPointOf(world));
}
inline void DragToWorld(Scene& scene, const TestClock& clock, const Vector3& world, int frames = 10) {
  DragTo(scene, clock, ScreenPointOf(world), frames);
}
inline void ReleaseAtWorld(Scene& scene, const TestClock& clock, const Vector3& world) {
  Release(scene, clock, ScreenPointOf(world));
}
inline void TapAtWorld(Scene& scene, const TestClock& clock, const Vector3& world) {
  Tap(scene, clock, ScreenPointOf(world));
}

}  // namespace Engine::Testing
