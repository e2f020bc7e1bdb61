#pragma once
#include <memory>

#include "engine/core/Component.hpp"

namespace Engine {
class PostProcessVolume;
class Sequence;
}  // namespace Engine

struct CameraBlinkRequested;

// Flashes the post-processing effect on its object on every CameraBlinkRequested: full at once,
// then fading out over animationDuration. A blink during a blink completes the running one first.
class CameraBlink : public Engine::Component {
 public:
  float animationDuration = 0.25f;
  Engine::PostProcessVolume* volume = nullptr;  // on the same object, found on creation

  void OnCameraBlinkRequested(const CameraBlinkRequested& record);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  std::shared_ptr<Engine::Sequence> animationSequence;
};
