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
// `wanted`: an icon of the model is on screen without its photograph (taken before the others).
struct ModelPicture {
  std::shared_ptr<const Engine::RenderTexture> picture;
  bool wanted = false;
};
using ModelPictureSlot = std::shared_ptr<ModelPicture>;

// Photographs each model (an object template) once with its own camera, into the model's slot, after
// its first `framesToWait` frames, `photographsPerFrame` at most per frame counting every photograph
// of the scene (each one waits for the device to read it back): the first frame is the one the player
// waits for, and the next one already waits for the device to finish the first (a photograph read
// back then adds its own wait to it); the icons belong to a level's hint cloud, needed once a level
// is played. Models whose icon is on screen come first, then the others in order; an icon shown
// before its photograph has its drawn picture until then.
// Without a renderer (headless runs) the slots stay empty and icons keep their drawn pictures. Done,
// it switches its own object off.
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
  int photographsPerFrame = 1;
  int framesToWait = 3;

  // Takes every photograph not taken yet, now.
  void PhotographAll();
  bool IsDone() const { return done; }

 protected:
  void Update() override;

 private:
  bool Begin();
  // Takes the photograph wanted most; false when there is none left to take.
  bool TakeNext();
  void Finish();

  std::unique_ptr<Engine::TemplatePhotographer> photo;  // one target for every photograph
  std::vector<bool> tried;
  bool done = false;
  int waited = 0;  // frames gone by
};

// On an icon's picture: shows the slot's photograph once there is one (and then hides the drawn
// picture's parts), else leaves the drawn picture as it is and marks the slot wanted.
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
