#pragma once
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>

#include "engine/gl/FontAtlas.hpp"
#include "engine/render/DrawList.hpp"
#include "engine/render/RenderTexture.hpp"
#include "engine/render/Screen.hpp"
#include "engine/ui/TextLayout.hpp"

namespace Engine {
class Scene;
class RenderSystem;
class Text;
}  // namespace Engine

namespace Engine::Gl {

class GlRenderer;

// Turns the scene's UI (every canvas, in drawing order) into UI quads of the draw list: images
// as rounded rectangles, circles or sprites, text labels as glyphs from the font atlas, with their
// groups' opacity, controls' state tints and masks' clipping. Shapes and text share one batch;
// only a change between sprite textures starts another.
class UiOverlay {
 public:
  explicit UiOverlay(std::shared_ptr<const FontAtlas> font);

  // A named picture for Image::sprite: a renderer texture number and its size in pixels (for
  // preserveAspect). bottomUp: a picture rendered by a camera (v = 0 at its bottom row).
  void AddSprite(const std::string& name, std::uint32_t texture, Vector2 pixelSize, bool bottomUp = false);
  // The renderer that receives the pictures images carry (Image::texture): each is uploaded once, on
  // first sight, and freed once no image holds it any more. Without one such images draw their shape.
  void SetRenderer(GlRenderer* renderer) { renderer_ = renderer; }

  void Build(Scene& scene, DrawList& out);
  // Before the first Build (a page waits for its drawing context after building the scene): lays
  // out every enabled label on an active object as it is now, so that the first frame finds the layouts of those still the
  // same (text, style, box and font metrics) and lays out only the ones changed since. Does nothing
  // once a frame was built. Returns how many labels it laid out.
  int PrepareLayouts(Scene& scene);
  // How many times a label was laid out so far (the layouts kept from frame to frame are not).
  long LayoutsMade() const { return layoutsMade_; }
  // Adds Build to the render system's overlays; the overlay must outlive the system.
  void AttachTo(RenderSystem& system);

 private:
  struct Sprite {
    std::uint32_t texture;
    Vector2 size;
    bool bottomUp;
  };
  // A label's layout is redone only when its text, style or box changed: most labels stay put
  // for many frames, and laying out is the dearest part of drawing the UI.
  struct CachedLayout {
    std::string text;
    TextStyle style;
    Rect box;
    std::uint64_t metrics = 0;  // FontMetrics::CurrentVersion
    TextLayout layout;
    long frame = 0;  // of the last Build that drew it; 0: empty, -1: made by PrepareLayouts
  };
  static bool SameInputs(const CachedLayout& c, const Text& text, const TextStyle& style, const Rect& box);
  void Remember(CachedLayout& c, const Text& text, const TextStyle& style, const Rect& box);
  const TextLayout& LayoutOf(const Text& text);
  // The sprite of a picture an image carries, uploaded when first seen.
  const Sprite* SpriteOf(const std::shared_ptr<const RenderTexture>& picture);
  void ReleaseUnusedPictures();
  struct Picture {
    std::weak_ptr<const RenderTexture> picture;
    Sprite sprite;
  };

  std::shared_ptr<const FontAtlas> font_;
  std::unordered_map<std::string, Sprite> sprites_;
  std::unordered_map<std::uint64_t, Picture> pictures_;  // by RenderTexture::Id
  GlRenderer* renderer_ = nullptr;
  std::unordered_map<const Text*, CachedLayout> layouts_;
  long frame_ = 0;
  long layoutsMade_ = 0;
  std::set<std::string> missingSaid_;
};

}  // namespace Engine::Gl
