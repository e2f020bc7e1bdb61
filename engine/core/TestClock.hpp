#pragma once
#include <cmath>

#include "engine/core/Scene.hpp"

namespace Engine {

// Steps a scene with a fixed frame time, so runs do not depend on the machine's speed.
struct TestClock {
  float frameSeconds = 1.0f / 60.0f;

  void Frames(Scene& scene, int count) const {
    for (int i = 0; i < count; ++i) scene.Tick(frameSeconds);
  }
  // Enough frames to cover this much real time.
  void Seconds(Scene& scene, float seconds) const {
    Frames(scene, static_cast<int>(std::ceil(seconds / frameSeconds - 1e-4f)));
  }
};

}  // namespace Engine
