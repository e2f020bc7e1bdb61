#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/ObjectTemplate.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/RenderTexture.hpp"
#include "engine/render/TemplatePhotographer.hpp"
#include "engine/ui/Image.hpp"

// Where the photograph of one model goes once it is taken: shared by every icon of that model, so an
// icon made before the photograph shows its drawn picture until then, and the photograph after.
struct ModelPicture {
  std::shared_ptr<const Engine::RenderTexture> picture;
};
using ModelPictureSlot = std::shared_ptr<ModelPicture>;

// Photographs each model (an object template) once with its own camera, into the model's slot, on
// the frame after the first: the first frame is the one the player waits for, and the icons belong
// to a level's hint cloud (one shown before has its drawn picture until then). Without a renderer
// (headless runs) the slots stay empty and icons keep their drawn pictures. Done, it switches its
// own object off.
class ModelIconPhotographer : public Engine::Component {
 public:
  struct Subject {
    Engine::ObjectTemplatePtr model;
    ModelPictureSlot slot;
    Engine::PhotoPose pose;
  };
  std::vector<Subject> subjects;
  Engine::Ref<Engine::Camera> renderCamera;
  Engine::Ref<Engine::GameObject> stage;  // where the models stand, in front of the camera
  int pictureSize = 192;                  // pixels, square

  // Takes every photograph not taken yet, now (the second frame does it by itself).
  void PhotographAll();
  bool IsDone() const { return done; }

 protected:
  void Update() override;

 private:
  bool done = false;
  bool waited = false;  // the first frame went by
};

// On an icon's picture: shows the slot's photograph once there is one (and then hides the drawn
// picture's parts), else leaves the drawn picture as it is.
class ModelPictureImage : public Engine::Component {
 public:
  ModelPictureSlot slot;
  Engine::Ref<Engine::Image> image;                    // shows the photograph
  std::vector<Engine::Ref<Engine::GameObject>> drawn;  // the drawn picture, hidden under a photograph

  bool ShowsPhotograph() const { return image && image->texture && slot && image->texture == slot->picture; }

 protected:
  void Start() override { Refresh(); }
  void Update() override { Refresh(); }

 private:
  void Refresh();
};
