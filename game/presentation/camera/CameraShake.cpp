#include "game/presentation/camera/CameraShake.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "game/framework/events/SystemRecords.hpp"

void CameraShake::Awake() {
  originalPosition = transform().Position();
  Orvel::Event<CameraShakeRequested>::AddListener(this, &CameraShake::OnCameraShakeRequested);
}

void CameraShake::OnDestroy() {
  Orvel::Event<CameraShakeRequested>::RemoveListener(this, &CameraShake::OnCameraShakeRequested);
}

void CameraShake::OnCameraShakeRequested(const CameraShakeRequested& record) { Shake(record.Intensity); }

void CameraShake::Shake(float intensity) { currentIntensity += intensity; }

void CameraShake::LateUpdate() {
  Engine::Vector2 offset(0.0f);
  if (currentIntensity > 0.0f) {
    // A uniform point inside the unit circle.
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    const float radius = std::sqrt(unit(random)), angle = unit(random) * 6.2831853f;
    offset = Engine::Vector2(std::cos(angle), std::sin(angle)) * radius * currentIntensity;
  }
  transform().SetPosition(originalPosition + Engine::Vector3(offset.x, offset.y, 0.0f));
  currentIntensity = std::max(0.0f, currentIntensity - decay * Engine::Time::UnscaledDeltaTime());
}
