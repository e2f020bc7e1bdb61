#pragma once
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/math/Math.hpp"

namespace Engine {
class Camera;
class RectTransform;
class Transform;
}  // namespace Engine

// One known screen shape and how the game camera and two HUD pieces are set for it.
struct CameraSettingsRow {
  float aspect;       // width ÷ height, rounded to two decimals
  float fieldOfView;  // vertical, degrees
  float cameraZ;
  float cameraY;
  float comboPositionY;       // anchored y of the combo display
  float cloudTilt;            // degrees about x, from the cloud's composed pose
  float cloudOffsetY = 0.0f;  // the cloud's move from its composed anchored y, beside the dinosaur
};

// Fits the 3D view to the known screen shapes (and moves the combo display and the hint cloud,
// which sit beside the dinosaur, with it): the camera's aspect, rounded to two decimals (ties
// to even), picks the row of that aspect; any other shape keeps the scene's own set-up. Runs on
// the first frame and again whenever the camera's aspect changes (a window resized), each time
// from the composed pose, so a tilt is never applied on top of an earlier one.
class CameraSize : public Engine::Component {
 public:
  Engine::Camera* camera = nullptr;
  Engine::RectTransform* comboCounter = nullptr;
  Engine::Transform* cloudRotation = nullptr;
  // Tested in order; at most one matches.
  std::vector<CameraSettingsRow> rows = {
      {0.43f, 68.0f, -2.95f, 8.38f, -360.6211f, 0.0f}, {0.46f, 67.0f, -3.0f, 7.46f, -516.37f, -3.0f},
      {0.47f, 63.0f, -3.2f, 8.38f, -550.61f, 0.0f},    {0.48f, 63.0f, -3.2f, 8.38f, -568.55f, 0.0f},
      {0.49f, 63.0f, -3.2f, 8.38f, -568.55f, 0.0f},    {0.5f, 60.0f, -3.3f, 8.38f, -491.73f, 0.0f},
  };

  // Width ÷ height rounded to two decimals, halves to even (0.625 → 0.62, 0.375 → 0.38).
  static float RoundedAspect(float aspect);
  // The row for an aspect, or null.
  const CameraSettingsRow* RowFor(float roundedAspect) const;

  void Rescale();
  void SetCameraSettings(float field, float z, float y, float comboPositionY, float rotation,
                         float cloudOffsetY = 0.0f);

  float LastAspect() const { return lastAspect; }

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void Restore();

  float lastAspect = 0.0f;
  bool captured = false;
  float baseFieldOfView = 60.0f;
  Engine::Vector3 baseCameraPosition{0.0f};
  Engine::Vector2 baseComboPosition{0.0f};
  Engine::Quaternion baseCloudRotation = Engine::Math::Identity();
  Engine::Vector2 baseCloudPosition{0.0f};
};
