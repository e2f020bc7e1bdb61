#include "engine/core/Time.hpp"

#include <algorithm>

namespace Engine {

void Time::BeginFrame(float realSeconds) {
  const float real = std::max(0.0f, realSeconds);
  const float capped = std::min(real, maximumDeltaTime);
  unscaledDeltaTime = capped;
  deltaTime = capped * timeScale;
  sinceStart += deltaTime;
  unscaledSinceStart += capped;
  ++frameCount;
}

void Time::Reset() {
  deltaTime = unscaledDeltaTime = 0.0f;
  timeScale = 1.0f;
  sinceStart = unscaledSinceStart = 0.0;
  frameCount = 0;
  inFixedStep = false;
  fixedStepCount = 0;
}

}  // namespace Engine
