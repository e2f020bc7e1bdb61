#pragma once
#include "engine/anim/Animator.hpp"
#include "engine/core/Component.hpp"

// Drives an animator's "show" and "hide" triggers, firing each only when the shown state changes, so
// repeated calls do not queue triggers the animator would play later.
class AnimationManager : public Engine::Component {
 public:
  Engine::Ref<Engine::Animator> animator;

  void Show();
  void Hide();
  bool IsHidden() const { return isHide; }

 protected:
  bool isHide = true;
};
