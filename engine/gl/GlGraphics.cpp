#include "engine/gl/GlGraphics.hpp"

#include <stdexcept>

#include "engine/core/Scene.hpp"
#include "engine/gl/AtlasFontMetrics.hpp"
#include "engine/gl/PngFile.hpp"
#include "engine/render/RenderSystem.hpp"

namespace Engine::Gl {

std::unique_ptr<GlGraphics> GlGraphics::Install(Scene& scene, const GlGraphicsOptions& options, std::string& why) {
  std::unique_ptr<GlGraphics> g = Prepare(scene, options, why);
  if (!g || !g->AttachRenderer(why)) return nullptr;
  return g;
}

std::unique_ptr<GlGraphics> GlGraphics::Prepare(Scene& scene, const GlGraphicsOptions& options, std::string& why) {
  std::shared_ptr<FontAtlas> font = FontAtlas::Load(options.fontPath, why);
  if (!font) return nullptr;
  auto g = std::unique_ptr<GlGraphics>(new GlGraphics());
  g->options_ = options;
  g->font_ = font;
  RenderSystem* system = scene.GetSystem<RenderSystem>();
  if (!system) system = &scene.AddSystem<RenderSystem>();
  g->system_ = system;
  g->overlay_ = std::make_shared<UiOverlay>(font);
  // The system may outlive this object (it lives with the scene): it shares the overlay.
  system->AddOverlay([overlay = g->overlay_](Scene& s, DrawList& list) { overlay->Build(s, list); });
  FontMetrics::SetCurrent(std::make_shared<AtlasFontMetrics>(font));
  return g;
}

bool GlGraphics::AttachRenderer(std::string& why) {
  if (renderer_) return true;
  GlRendererOptions ro;
  ro.font = font_;
  ro.samples = options_.samples;
  ro.toWindow = options_.toWindow;
  ro.packedAhead = std::move(packedAhead_);
  std::unique_ptr<GlRenderer> renderer;
  try {
    renderer = std::make_unique<GlRenderer>(ro);
  } catch (const std::runtime_error& e) {
    why = e.what();
    return false;
  }
  renderer_ = renderer.get();
  system_->SetBackend(std::move(renderer));
  overlay_->SetRenderer(renderer_);  // both live as long as the system that owns the renderer
  return true;
}

void GlGraphics::PackMeshesAhead(const std::vector<MeshPtr>& meshes) {
  if (renderer_) return;
  if (!packedAhead_) packedAhead_ = std::make_shared<MeshesPackedAhead>();
  packedAhead_->Pack(meshes);
}

GlGraphics::~GlGraphics() = default;

bool GlGraphics::SaveScreenshot(const std::string& path) const {
  const std::optional<RenderTexture> frame = renderer_->ReadLastFrame();
  return frame && WritePng(*frame, path);
}

}  // namespace Engine::Gl
