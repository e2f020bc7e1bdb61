#include "game/presentation/camera/CameraSize.hpp"

#include <cfenv>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/log/Log.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/RectTransform.hpp"

float CameraSize::RoundedAspect(float aspect) {
  // Ties go to even, as the platform's default rounding does; nearbyint follows the current
  // rounding mode, which nothing in the game changes from to-nearest.
  const double hundredths = std::nearbyint(static_cast<double>(aspect) * 100.0);
  return static_cast<float>(hundredths / 100.0);
}

const CameraSettingsRow* CameraSize::RowFor(float roundedAspect) const {
  for (const CameraSettingsRow& row : rows)
    if (std::fabs(row.aspect - roundedAspect) <= std::numeric_limits<float>::epsilon()) return &row;
  return nullptr;
}

void CameraSize::Awake() {
  if (camera) {
    baseFieldOfView = camera->fieldOfView;
    baseCameraPosition = camera->transform().LocalPosition();
  }
  if (comboCounter) baseComboPosition = comboCounter->AnchoredPosition();
  if (cloudRotation) {
    baseCloudRotation = cloudRotation->localRotation;
    if (auto* rect = cloudRotation->gameObject().GetComponent<Engine::RectTransform>())
      baseCloudPosition = rect->AnchoredPosition();
  }
  captured = true;
}

void CameraSize::Start() { Rescale(); }

void CameraSize::Update() {
  if (camera && camera->Aspect() != lastAspect) Rescale();
}

void CameraSize::Restore() {
  if (camera) {
    camera->fieldOfView = baseFieldOfView;
    camera->transform().SetLocalPosition(baseCameraPosition);
  }
  if (comboCounter) comboCounter->SetAnchoredPosition(baseComboPosition);
  if (cloudRotation) {
    cloudRotation->localRotation = baseCloudRotation;
    if (auto* rect = cloudRotation->gameObject().GetComponent<Engine::RectTransform>())
      rect->SetAnchoredPosition(baseCloudPosition);
  }
}

void CameraSize::Rescale() {
  if (!camera) return;
  if (!captured) Awake();
  lastAspect = camera->Aspect();
  const float rounded = RoundedAspect(lastAspect);
  Engine::Log::Debug("camera", "aspect {:.2f}", rounded);
  Restore();
  if (const CameraSettingsRow* row = RowFor(rounded))
    SetCameraSettings(row->fieldOfView, row->cameraZ, row->cameraY, row->comboPositionY, row->cloudTilt,
                      row->cloudOffsetY);
}

void CameraSize::SetCameraSettings(float field, float z, float y, float comboPositionY, float rotation,
                                   float cloudOffsetY) {
  if (camera) {
    camera->fieldOfView = field;
    const Engine::Vector3 position = camera->transform().LocalPosition();
    camera->transform().SetLocalPosition(Engine::Vector3(position.x, y, z));
  }
  if (comboCounter)
    comboCounter->SetAnchoredPosition(Engine::Vector2(comboCounter->AnchoredPosition().x, comboPositionY));
  // From the composed pose, not the current one: a second rescale (a resize) must not add to it.
  if (cloudRotation) {
    cloudRotation->localRotation = baseCloudRotation * Engine::Math::Euler(rotation, 0.0f, 0.0f);
    if (auto* rect = cloudRotation->gameObject().GetComponent<Engine::RectTransform>())
      rect->SetAnchoredPosition(baseCloudPosition + Engine::Vector2(0.0f, cloudOffsetY));
  }
}
