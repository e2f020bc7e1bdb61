#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/TemplatePhotographer.hpp"

class Collectible;

// Photographs every collectible's model with its own camera into an off-screen picture, for the
// tiles of the collection panel. After the first frames, one model in a frame that took no other
// photograph (previewsPerFrame counts every photograph of the scene), so no frame waits for a dozen
// renders; the panel finishes what is left (GenerateRemaining) when it is first opened before that.
// Without a renderer (headless) the design-time pictures stay. Done, it switches its own object off;
// without a collection it does nothing and stays on.
class CollectionPreviewGenerator : public Engine::Component {
 public:
  Engine::Ref<Engine::GameObject> content;  // where the models stand, in front of the camera
  Engine::Ref<Engine::Camera> renderCamera;
  float aspectRatio = 1.5f;  // width ÷ height of a preview
  int previewsPerFrame = 1;
  int framesToWait = 3;  // from the first frame on, frames that take no photograph

  // Photographs every collectible not photographed yet, now.
  void GenerateRemaining();
  bool IsDone() const { return done; }
  int PhotographedCount() const { return photographed; }

 protected:
  void Start() override;
  void Update() override;

 private:
  void GenerateNext();
  void Finish();

  std::unique_ptr<Engine::TemplatePhotographer> photographer;
  std::vector<Collectible*> pending;
  std::size_t next = 0;
  long startFrame = 0;
  int photographed = 0;
  bool started = false;
  bool done = false;
};
