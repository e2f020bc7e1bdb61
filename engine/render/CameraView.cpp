#include "engine/render/CameraView.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Screen.hpp"

namespace Engine {

RenderView ViewOf(const Camera& camera) {
  RenderView v;
  v.view = camera.ViewMatrix();
  v.projection = camera.ProjectionMatrix();
  v.eye = camera.transform().Position();
  v.width = camera.PixelWidth();
  v.height = camera.PixelHeight();
  v.clearColor = camera.backgroundColor;
  v.clearColorBuffer = camera.clearFlags == CameraClearFlags::SolidColor;
  v.clearDepthBuffer = camera.clearFlags != CameraClearFlags::Nothing;
  v.cullingMask = camera.cullingMask;
  return v;
}

std::optional<RenderView> MainCameraView(Scene& scene) {
  const Camera* camera = Camera::Main(scene);
  if (!camera) return std::nullopt;
  return ViewOf(*camera);
}

RenderView ViewOf(Camera& camera, int width, int height) {
  const int oldWidth = camera.PixelWidth(), oldHeight = camera.PixelHeight();
  const bool onScreen = oldWidth == Screen::Width() && oldHeight == Screen::Height();
  camera.SetTargetSize(width, height);
  RenderView v = ViewOf(camera);
  if (onScreen)
    camera.ClearTargetSize();
  else
    camera.SetTargetSize(oldWidth, oldHeight);
  return v;
}

}  // namespace Engine
