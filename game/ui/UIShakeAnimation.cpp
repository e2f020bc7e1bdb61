#include "game/ui/UIShakeAnimation.hpp"

#include <cmath>
#include <limits>

#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"

void UIShakeAnimation::Update() {
  if (!isPlaying) return;
  currentRotation =
      Engine::Math::Clamp(currentRotation + speed * Engine::Time::UnscaledDeltaTime() * direction, -limit, limit);
  transform().SetRotation(Engine::Math::Euler(0.0f, 0.0f, currentRotation));
  // The clamp lands exactly on the limit, so this is a test for having reached it.
  if (std::fabs(std::fabs(currentRotation) - limit) < std::numeric_limits<float>::denorm_min()) direction = -direction;
}

void UIShakeAnimation::Stop() {
  UIAnimation::Stop();
  transform().SetRotation(Engine::Math::Identity());
}
