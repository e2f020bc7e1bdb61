#pragma once
#include <optional>

#include "engine/core/Component.hpp"
#include "engine/math/Math.hpp"

namespace Engine {

class Scene;

enum class CameraClearFlags { SolidColor, DepthOnly, Nothing };

// A view into the scene from its object's transform, looking along the transform's forward (+z)
// with its up (+y) at the top of the picture and +x to the right.
//
// Coordinates:
//   screen    pixels of the camera's target (the Screen unless SetTargetSize), origin bottom-left,
//             y up; z = depth, the distance in world units in front of the camera along its forward
//   viewport  0…1 across the target, (0, 0) bottom-left; z = depth as above
// ViewMatrix maps world points to a right-handed eye space looking down −z (x right, y up), the
// usual input of a GL projection; since the world reads with forward = +z this includes a mirror
// of z, so a renderer flips its front-face winding. ProjectionMatrix maps eye space to GL clip space
// (depth −1…1).
class Camera : public Component {
 public:
  float fieldOfView = 60.0f;  // vertical, degrees (perspective)
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  bool orthographic = false;
  float orthographicSize = 5.0f;  // half the view's height in world units (orthographic)
  float depth = 0.0f;             // draw order among cameras: lower first
  int cullingMask = ~0;           // layers drawn: bit n = GameObject::layer n
  CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
  Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};

  // Width ÷ height: the override when set, else the target's pixel aspect.
  float Aspect() const;
  void SetAspect(float aspect);
  void ResetAspect();
  // Pixel size of what the camera draws into: the Screen unless a target size (an off-screen image) is set.
  int PixelWidth() const;
  int PixelHeight() const;
  void SetTargetSize(int widthPixels, int heightPixels);
  void ClearTargetSize();

  // A ray from the near plane through the point (screen pixels / viewport 0…1); direction normalised.
  Ray ScreenPointToRay(Vector2 screen) const;
  Ray ViewportPointToRay(Vector2 viewport) const;
  // The world point at (x, y) on screen / viewport and z world units in front of the camera.
  Vector3 ScreenToWorldPoint(const Vector3& screen) const;
  Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
  // The inverses: (x, y) on viewport / screen, z = depth in front of the camera (negative behind it).
  Vector3 WorldToViewportPoint(const Vector3& world) const;
  Vector3 WorldToScreenPoint(const Vector3& world) const;
  Vector3 ScreenToViewportPoint(const Vector3& screen) const;
  Vector3 ViewportToScreenPoint(const Vector3& viewport) const;

  Matrix4 ViewMatrix() const;
  Matrix4 ProjectionMatrix() const;

  // The first enabled camera, in creation order, on an active live object tagged "MainCamera";
  // null if there is none. Looked up each call.
  static Camera* Main();  // in Scene::Active()
  static Camera* Main(const Scene& scene);

 private:
  std::optional<float> aspect_;
  int targetWidth_ = 0;
  int targetHeight_ = 0;
};

}  // namespace Engine
