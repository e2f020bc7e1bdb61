#include "engine/gl/GlGraphics.hpp"

#include <stdexcept>

#include "engine/core/Scene.hpp"
#include "engine/gl/AtlasFontMetrics.hpp"
#include "engine/gl/PngFile.hpp"
#include "engine/render/RenderSystem.hpp"

namespace Engine::Gl {

std::unique_ptr<GlGraphics> GlGraphics::Install(Scene& scene, const GlGraphicsOptions& options, std::string& why) {
  std::shared_ptr<FontAtlas> font = FontAtlas::Load(options.fontPath, why);
  if (!font) return nullptr;
  auto g = std::unique_ptr<GlGraphics>(new GlGraphics());
  g->font_ = font;
  GlRendererOptions ro;
  ro.font = font;
  ro.samples = options.samples;
  ro.toWindow = options.toWindow;
  std::unique_ptr<GlRenderer> renderer;
  try {
    renderer = std::make_unique<GlRenderer>(ro);
  } catch (const std::runtime_error& e) {
    why = e.what();
    return nullptr;
  }
  g->renderer_ = renderer.get();
  RenderSystem* system = scene.GetSystem<RenderSystem>();
  if (!system) system = &scene.AddSystem<RenderSystem>();
  system->SetBackend(std::move(renderer));
  g->system_ = system;
  g->overlay_ = std::make_shared<UiOverlay>(font);
  g->overlay_->SetRenderer(g->renderer_);  // both live as long as the system that owns the renderer
  // The system may outlive this object (it lives with the scene): it shares the overlay.
  system->AddOverlay([overlay = g->overlay_](Scene& s, DrawList& list) { overlay->Build(s, list); });
  FontMetrics::SetCurrent(std::make_shared<AtlasFontMetrics>(font));
  return g;
}

GlGraphics::~GlGraphics() = default;

bool GlGraphics::SaveScreenshot(const std::string& path) const {
  const std::optional<RenderTexture> frame = renderer_->ReadLastFrame();
  return frame && WritePng(*frame, path);
}

}  // namespace Engine::Gl
