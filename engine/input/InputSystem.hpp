#pragma once
#include "engine/core/SceneSystem.hpp"

namespace Engine {

// Add with scene.AddSystem<InputSystem>(). At the start of every frame it latches the pointer
// (Input::Latch); on a frame the pointer goes down, unless the pointer is over UI, it casts a ray
// from Camera::Main() through the pointer (up to 1000 units, triggers skipped) and the hit collider's
// body object hears OnPointerDown (and, if the collider sits on a child of it, the collider's object too).
class InputSystem : public SceneSystem {
 public:
  static constexpr float PressRayLength = 1000.0f;
  InputSystem();
  void BeginFrame(Scene& scene) override;
};

}  // namespace Engine
