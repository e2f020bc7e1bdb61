#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/SceneSystem.hpp"
#include "engine/render/DrawList.hpp"
#include "engine/render/DrawListBuilder.hpp"
#include "engine/render/RenderBackend.hpp"
#include "engine/render/RenderTexture.hpp"

namespace Engine {

class Camera;

// Renders the scene at the end of every frame: builds the draw list on the CPU (3D part, then
// each overlay such as the UI) and hands it to the backend. Without a backend (headless) nothing
// is built unless buildWithoutBackend is set, so tests pay nothing for rendering.
class RenderSystem : public SceneSystem {
 public:
  using ViewSource = std::function<std::optional<RenderView>(Scene&)>;
  using Overlay = std::function<void(Scene&, DrawList&)>;

  explicit RenderSystem(std::unique_ptr<RenderBackend> backend = nullptr);

  // Where the frame is seen from (by default the main camera). Without a view the frame shows only
  // the overlays, over black, at the screen's size.
  ViewSource viewSource;
  bool buildWithoutBackend = false;

  // Drawn over the 3D picture in the order added (the UI).
  void AddOverlay(Overlay overlay) { overlays_.push_back(std::move(overlay)); }

  RenderBackend* Backend() const { return backend_.get(); }
  void SetBackend(std::unique_ptr<RenderBackend> backend) { backend_ = std::move(backend); }

  // The list of the last frame, kept until the next one.
  const DrawList& LastDrawList() const { return list_; }
  RenderStats LastStats() const { return backend_ ? backend_->LastStats() : RenderStats{}; }

  // Builds a list for `view` (overlays too when asked) without submitting it.
  void Build(Scene& scene, const RenderView& view, bool withOverlays, DrawList& out);
  // Renders `view` into `target` and reads it back; false without a backend.
  bool RenderToTexture(Scene& scene, RenderView view, RenderTexture& target, bool withOverlays = false);
  // Renders what `camera` sees into `target` (fitted to the target's aspect), as a preview image would.
  bool RenderToTexture(Scene& scene, Camera& camera, RenderTexture& target);
  // Renders into textures since the last frame was drawn (each one waits for the device when it is
  // read back): what work spread over frames checks against its budget.
  int RendersToTexturesThisFrame() const { return rendersToTextures_; }

  void Render(Scene& scene) override;

 private:
  std::unique_ptr<RenderBackend> backend_;
  std::vector<Overlay> overlays_;
  DrawListBuilder builder_;
  DrawList list_;
  DrawList offscreen_;
  int rendersToTextures_ = 0;
};

}  // namespace Engine
