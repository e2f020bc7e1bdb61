#include "engine/render/RenderSystem.hpp"

#include "engine/render/CameraView.hpp"
#include "engine/render/Screen.hpp"

namespace Engine {

RenderSystem::RenderSystem(std::unique_ptr<RenderBackend> backend)
    : viewSource(MainCameraView), backend_(std::move(backend)) {}

void RenderSystem::Build(Scene& scene, const RenderView& view, bool withOverlays, DrawList& out) {
  builder_.Build(scene, view, out);
  if (withOverlays)
    for (const Overlay& o : overlays_) o(scene, out);
}

void RenderSystem::Render(Scene& scene) {
  if (!backend_ && !buildWithoutBackend) return;
  const std::optional<RenderView> view = viewSource ? viewSource(scene) : std::nullopt;
  if (view) {
    Build(scene, *view, true, list_);
  } else {
    // No camera: nothing of the 3D scene, but the UI still shows over a black screen.
    list_.Clear();
    list_.view = RenderView{};
    list_.view.width = Screen::Width();
    list_.view.height = Screen::Height();
    list_.view.clearColor = Color::Black();
    for (const Overlay& o : overlays_) o(scene, list_);
  }
  if (backend_) backend_->Submit(list_);
  rendersToTextures_ = 0;
}

bool RenderSystem::RenderToTexture(Scene& scene, RenderView view, RenderTexture& target, bool withOverlays) {
  if (!backend_) return false;
  view.width = target.Width();
  view.height = target.Height();
  Build(scene, view, withOverlays, offscreen_);
  ++rendersToTextures_;
  return backend_->SubmitTo(offscreen_, target);
}

bool RenderSystem::RenderToTexture(Scene& scene, Camera& camera, RenderTexture& target) {
  return RenderToTexture(scene, ViewOf(camera, target.Width(), target.Height()), target, false);
}

}  // namespace Engine
