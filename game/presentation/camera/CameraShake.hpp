#pragma once
#include <random>

#include "engine/core/Component.hpp"
#include "engine/math/Math.hpp"

struct CameraShakeRequested;

// Shakes the camera rig it sits on (the camera is the rig's child, so the fitted camera pose and
// the shake add up) on CameraShakeRequested: requests add up to an intensity, the radius of a
// random offset in the rig's x/y plane, which decays by `decay` per second of real time, so slowed
// game time does not prolong it. At intensity 0 the rig is held at its rest position.
class CameraShake : public Engine::Component {
 public:
  float decay = 2.0f;
  float currentIntensity = 0.0f;
  Engine::Vector3 originalPosition{0.0f};  // the rig's world position at creation

  void Shake(float intensity);
  void OnCameraShakeRequested(const CameraShakeRequested& record);

 protected:
  void Awake() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  // Its own generator: the game's shared one drives spawns and kicks, which must not depend on
  // whether the camera shook.
  std::mt19937 random{0x5eed};
};
