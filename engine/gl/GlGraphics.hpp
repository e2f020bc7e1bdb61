#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/gl/FontAtlas.hpp"
#include "engine/gl/GlRenderer.hpp"
#include "engine/gl/UiOverlay.hpp"

namespace Engine {
class Scene;
class RenderSystem;
}  // namespace Engine

namespace Engine::Gl {

struct GlGraphicsOptions {
  bool toWindow = false;  // draw into the current window surface; else offscreen (screenshots, tests)
  int samples = 4;        // offscreen multisampling
  std::string fontPath = FontAtlas::DefaultFontPath();
};

// Everything a scene needs to be drawn with OpenGL ES, wired together: the font atlas (also
// installed as the UI toolkit's font metrics, so layout and drawing agree), the renderer as the
// backend of the scene's RenderSystem (added if the scene has none) and the UI overlay.
// Needs a current ES 3.0 context; keep it alive as long as the scene draws.
//
// Where the context comes late (a page's first context waits for the browser to set up its
// drawing), the scene can be built before it: Prepare installs the font, its metrics, the system and
// the overlay without a renderer (nothing is drawn, nothing photographed), AttachRenderer adds the
// renderer once a context is current.
class GlGraphics {
 public:
  // Null, with the reason, when the font cannot be loaded or a program does not build.
  static std::unique_ptr<GlGraphics> Install(Scene& scene, const GlGraphicsOptions& options, std::string& why);
  // Null, with the reason, when the font cannot be loaded. Needs no context.
  static std::unique_ptr<GlGraphics> Prepare(Scene& scene, const GlGraphicsOptions& options, std::string& why);
  // Builds the renderer on the current context and hands it to the system; false, with the reason,
  // when a program does not build. Once only.
  bool AttachRenderer(std::string& why);
  bool HasRenderer() const { return renderer_ != nullptr; }
  // Before AttachRenderer: packs the vertices of meshes the first frame may draw, so that it only
  // sends them (GlRendererOptions::packedAhead). Does nothing once there is a renderer.
  void PackMeshesAhead(const std::vector<MeshPtr>& meshes);
  ~GlGraphics();

  GlRenderer& Renderer() const { return *renderer_; }
  UiOverlay& Overlay() const { return *overlay_; }
  RenderSystem& System() const { return *system_; }
  const FontAtlas& Font() const { return *font_; }

  // Writes the last drawn frame as PNG; false when nothing was drawn or the file cannot be written.
  bool SaveScreenshot(const std::string& path) const;

 private:
  GlGraphics() = default;
  GlGraphicsOptions options_;
  std::shared_ptr<const FontAtlas> font_;
  std::shared_ptr<UiOverlay> overlay_;
  GlRenderer* renderer_ = nullptr;
  RenderSystem* system_ = nullptr;
  std::shared_ptr<MeshesPackedAhead> packedAhead_;  // handed to the renderer
};

}  // namespace Engine::Gl
