#include "game/ui/UIRotateAnimation.hpp"

#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"

void UIRotateAnimation::Update() {
  if (!isPlaying) return;
  currentRotation += speed * Engine::Time::UnscaledDeltaTime();
  transform().SetRotation(Engine::Math::Euler(0.0f, 0.0f, currentRotation));
}
