#pragma once
#include "game/ui/UIAnimation.hpp"

// Rocks its object about the view axis between −limit and +limit while playing, in real time, turning
// back at each limit. Stop straightens the object but keeps the angle and direction, so the next play
// resumes where it left off.
class UIShakeAnimation : public UIAnimation {
 public:
  float speed = 0.0f;   // degrees per second
  float limit = 30.0f;  // degrees

  void Stop() override;
  float CurrentRotation() const { return currentRotation; }
  float Direction() const { return direction; }

 protected:
  void Update() override;

  float direction = 1.0f;        // +1 or −1
  float currentRotation = 0.0f;  // degrees
};
