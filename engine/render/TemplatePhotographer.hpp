#pragma once
#include <memory>
#include <optional>

#include "engine/core/ObjectTemplate.hpp"
#include "engine/math/Math.hpp"
#include "engine/render/RenderTexture.hpp"

namespace Engine {

class Camera;
class GameObject;
class Scene;
class Transform;

// Where a photographed model stands, in the stage's space.
struct PhotoPose {
  Vector3 localPosition{0.0f};
  Quaternion localRotation{1.0f, 0.0f, 0.0f, 0.0f};
  Vector3 localScale{1.0f};
};

// Photographs models off screen with a camera of their own, into one reused render target, and
// reads every picture back into memory as a picture of its own (an Image::texture, a sprite).
//
//   TemplatePhotographer photo(scene, previewCamera, stage, 512, 341);
//   std::shared_ptr<RenderTexture> icon = photo.Take(*Resources::LoadTemplate("Dino/Dino-04"), pose);
//
// Each model is put on `layer` for the shot, and the camera's culling mask is narrowed to that layer
// while it shoots, so nothing else of the scene (the table, the main dinosaur) gets into the picture;
// keeping the camera's own clear colour transparent leaves the picture's background see-through.
// A model made from a template is built, shot and switched off in the same call (its colliders and
// components never live through a physics step), and destroyed with the frame.
//
// Without a renderer (headless runs, tests) nothing is drawn: Take gives null and the caller shows a
// picture of its own instead. Any size, any template, any object; cost: one render of the model plus
// reading the target back (see bench/render).
class TemplatePhotographer {
 public:
  // The layer models stand on while they are photographed (kept out of the main camera's way).
  static constexpr int PhotoLayer = 30;

  TemplatePhotographer(Scene& scene, Camera& camera, Transform& stage, int width, int height, int layer = PhotoLayer);
  ~TemplatePhotographer();  // frees the target on the device
  TemplatePhotographer(const TemplatePhotographer&) = delete;
  TemplatePhotographer& operator=(const TemplatePhotographer&) = delete;

  int Width() const { return width_; }
  int Height() const { return height_; }
  // Whether there is a renderer to take pictures with.
  bool CanRender() const;
  // Whether fewer than `perFrame` pictures (by any photographer of the scene) were taken since the
  // last frame was drawn: photographs spread over frames take one only then. False without a renderer.
  bool HasFrameBudget(int perFrame) const;

  // A picture of a new instance of the template, posed under the stage; null without a renderer or
  // when drawing failed.
  std::shared_ptr<RenderTexture> Take(const ObjectTemplate& objectTemplate, const PhotoPose& pose = {});
  // A picture of an object of the scene as it stands (moved to the layer for the shot only).
  std::shared_ptr<RenderTexture> Take(GameObject& object);

 private:
  Scene& scene_;
  Camera& camera_;
  Transform& stage_;
  int layer_;
  int width_, height_;
  // Made with the first picture: a photographer made in a frame that takes none costs no target.
  std::optional<RenderTexture> target_;
};

}  // namespace Engine
