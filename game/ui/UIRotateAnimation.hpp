#pragma once
#include "game/ui/UIAnimation.hpp"

// Turns its object about the view axis at a steady speed while playing, in real time (slow motion and
// pauses do not slow it). The angle grows without wrapping.
class UIRotateAnimation : public UIAnimation {
 public:
  float speed = 0.0f;  // degrees per second

  float CurrentRotation() const { return currentRotation; }

 protected:
  void Update() override;

  float currentRotation = 0.0f;  // degrees
};
