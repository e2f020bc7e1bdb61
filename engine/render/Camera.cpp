#include "engine/render/Camera.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/render/Screen.hpp"

namespace Engine {

namespace {
constexpr float MinDepth = 1e-6f;
}

float Camera::Aspect() const {
  if (aspect_) return *aspect_;
  return static_cast<float>(PixelWidth()) / static_cast<float>(PixelHeight());
}

void Camera::SetAspect(float aspect) {
  if (aspect > 0.0f && std::isfinite(aspect)) aspect_ = aspect;
}
void Camera::ResetAspect() { aspect_.reset(); }

int Camera::PixelWidth() const { return targetWidth_ > 0 ? targetWidth_ : Screen::Width(); }
int Camera::PixelHeight() const { return targetHeight_ > 0 ? targetHeight_ : Screen::Height(); }

void Camera::SetTargetSize(int widthPixels, int heightPixels) {
  targetWidth_ = std::max(1, widthPixels);
  targetHeight_ = std::max(1, heightPixels);
}
void Camera::ClearTargetSize() { targetWidth_ = targetHeight_ = 0; }

// Half extents of the view at one unit of depth (perspective) or in world units (orthographic).
static Vector2 HalfExtents(const Camera& c) {
  const float halfHeight = c.orthographic ? c.orthographicSize : std::tan(c.fieldOfView * 0.5f * Math::Deg2Rad);
  return {halfHeight * c.Aspect(), halfHeight};
}

Ray Camera::ViewportPointToRay(Vector2 viewport) const {
  const Vector2 ndc = viewport * 2.0f - 1.0f;
  const Vector2 half = HalfExtents(*this);
  const Quaternion rot = transform().Rotation();
  const Vector3 eye = transform().Position();
  if (orthographic) {
    const Vector3 local(ndc.x * half.x, ndc.y * half.y, nearClipPlane);
    return {eye + rot * local, glm::normalize(rot * Vector3(0, 0, 1))};
  }
  const Vector3 local(ndc.x * half.x, ndc.y * half.y, 1.0f);
  return {eye + rot * (local * nearClipPlane), glm::normalize(rot * local)};
}

Ray Camera::ScreenPointToRay(Vector2 screen) const {
  const Vector3 v = ScreenToViewportPoint(Vector3(screen, 0.0f));
  return ViewportPointToRay({v.x, v.y});
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
  const Vector2 ndc = Vector2(viewport) * 2.0f - 1.0f;
  const Vector2 half = HalfExtents(*this);
  const float scale = orthographic ? 1.0f : viewport.z;
  const Vector3 local(ndc.x * half.x * scale, ndc.y * half.y * scale, viewport.z);
  return transform().Position() + transform().Rotation() * local;
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
  return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
  const Vector3 local = glm::inverse(transform().Rotation()) * (world - transform().Position());
  const Vector2 half = HalfExtents(*this);
  float scale = 1.0f;
  if (!orthographic) {
    // A point on the camera plane has no image; keep the sign so points behind stay mirrored.
    const float d = std::fabs(local.z) < MinDepth ? (local.z < 0 ? -MinDepth : MinDepth) : local.z;
    scale = 1.0f / d;
  }
  const Vector2 ndc(local.x * scale / half.x, local.y * scale / half.y);
  return {(ndc.x + 1.0f) * 0.5f, (ndc.y + 1.0f) * 0.5f, local.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
  return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& screen) const {
  return {screen.x / static_cast<float>(PixelWidth()), screen.y / static_cast<float>(PixelHeight()), screen.z};
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& viewport) const {
  return {viewport.x * static_cast<float>(PixelWidth()), viewport.y * static_cast<float>(PixelHeight()), viewport.z};
}

Matrix4 Camera::ViewMatrix() const {
  const Matrix4 cameraToWorld =
      glm::translate(Matrix4(1.0f), transform().Position()) * glm::mat4_cast(transform().Rotation());
  return glm::scale(Matrix4(1.0f), Vector3(1.0f, 1.0f, -1.0f)) * glm::inverse(cameraToWorld);
}

Matrix4 Camera::ProjectionMatrix() const {
  if (orthographic) {
    const Vector2 half = HalfExtents(*this);
    return glm::ortho(-half.x, half.x, -half.y, half.y, nearClipPlane, farClipPlane);
  }
  return glm::perspective(fieldOfView * Math::Deg2Rad, Aspect(), nearClipPlane, farClipPlane);
}

Camera* Camera::Main(const Scene& scene) {
  for (Camera* c : scene.FindObjectsOfType<Camera>())
    if (c->Enabled() && c->gameObject().CompareTag("MainCamera")) return c;
  return nullptr;
}

Camera* Camera::Main() {
  Scene* scene = Scene::Active();
  return scene ? Main(*scene) : nullptr;
}

}  // namespace Engine
