#include "engine/gl/UiOverlay.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Scene.hpp"
#include "engine/gl/GlRenderer.hpp"
#include "engine/log/Log.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UIGraphics.hpp"

namespace Engine::Gl {

namespace {

// An element's own space to screen pixels: origin plus one canvas unit along x and along y.
struct ToScreen {
  Vector2 origin, ex, ey;
  explicit ToScreen(RectTransform& rt) {
    rt.SyncTransform();  // what LocalToScreen does before reading the matrix
    const Matrix4 m = rt.transform().LocalToWorldMatrix();
    origin = Vector2(m[3]);
    ex = Vector2(m[0]);
    ey = Vector2(m[1]);
  }
  Vector2 operator()(float x, float y) const { return origin + ex * x + ey * y; }
  void Corners(const Rect& r, Vector2 (&out)[4]) const {
    out[0] = (*this)(r.xMin(), r.yMin());
    out[1] = (*this)(r.xMax(), r.yMin());
    out[2] = (*this)(r.xMax(), r.yMax());
    out[3] = (*this)(r.xMin(), r.yMax());
  }
  Vector2 HalfSize(const Rect& r) const {
    return {r.width * glm::length(ex) * 0.5f, r.height * glm::length(ey) * 0.5f};
  }
};

Color Times(const Color& a, const Color& b, float alpha) {
  return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a * alpha};
}

}  // namespace

UiOverlay::UiOverlay(std::shared_ptr<const FontAtlas> font) : font_(std::move(font)) {}

void UiOverlay::AddSprite(const std::string& name, std::uint32_t texture, Vector2 pixelSize, bool bottomUp) {
  sprites_[name] = {texture, pixelSize, bottomUp};
}

void UiOverlay::AttachTo(RenderSystem& system) {
  system.AddOverlay([this](Scene& scene, DrawList& list) { Build(scene, list); });
}

bool UiOverlay::SameInputs(const CachedLayout& c, const Text& text, const TextStyle& style, const Rect& box) {
  return c.frame != 0 && c.metrics == FontMetrics::CurrentVersion() && c.text == text.text && c.box == box &&
         c.style.fontSize == style.fontSize && c.style.bold == style.bold && c.style.alignment == style.alignment &&
         c.style.wrap == style.wrap && c.style.lineSpacing == style.lineSpacing;
}

void UiOverlay::Remember(CachedLayout& c, const Text& text, const TextStyle& style, const Rect& box) {
  c.text = text.text;
  c.style = style;
  c.box = box;
  c.metrics = FontMetrics::CurrentVersion();
  c.layout = LayoutText(text.text, style, box);
  ++layoutsMade_;
}

const TextLayout& UiOverlay::LayoutOf(const Text& text) {
  const TextStyle style = text.Style();
  const Rect box = text.rectTransform()->GetRect();
  CachedLayout& c = layouts_[&text];
  if (!SameInputs(c, text, style, box)) Remember(c, text, style, box);
  c.frame = frame_;
  return c.layout;
}

int UiOverlay::PrepareLayouts(Scene& scene) {
  if (frame_ != 0 || !font_) return 0;
  int made = 0;
  // Those on active objects: a label a Start shows is laid out in the first frame, as is one a Start
  // changes. Labels the first frame does not draw give their layouts up at its end.
  for (const Text* text : scene.FindObjectsOfType<Text>()) {
    const RectTransform* rt = text->rectTransform();
    if (!rt || text->text.empty() || !text->Enabled()) continue;
    CachedLayout& c = layouts_[text];
    const TextStyle style = text->Style();
    const Rect box = rt->GetRect();
    if (SameInputs(c, *text, style, box)) continue;
    Remember(c, *text, style, box);
    c.frame = -1;
    ++made;
  }
  return made;
}

const UiOverlay::Sprite* UiOverlay::SpriteOf(const std::shared_ptr<const RenderTexture>& picture) {
  if (!renderer_ || !picture || picture->Width() <= 0 || picture->Height() <= 0) return nullptr;
  auto found = pictures_.find(picture->Id());
  if (found == pictures_.end()) {
    const Sprite sprite{renderer_->AddTexture(*picture),
                        Vector2(static_cast<float>(picture->Width()), static_cast<float>(picture->Height())), false};
    found = pictures_.emplace(picture->Id(), Picture{picture, sprite}).first;
  }
  return &found->second.sprite;
}

void UiOverlay::ReleaseUnusedPictures() {
  for (auto it = pictures_.begin(); it != pictures_.end();) {
    if (it->second.picture.expired()) {
      if (renderer_) renderer_->RemoveTexture(it->second.sprite.texture);
      it = pictures_.erase(it);
    } else {
      ++it;
    }
  }
}

void UiOverlay::Build(Scene& scene, DrawList& out) {
  ++frame_;
  if (frame_ % 60 == 0) ReleaseUnusedPictures();
  for (const UIGraphicEntry& e : CollectUIGraphics(scene)) {
    if (!e.visible || e.alpha <= 0.0f) continue;
    RectTransform* rt = e.graphic->rectTransform();
    if (!rt) continue;
    const Vector4 clip = e.clip ? Vector4(e.clip->xMin(), e.clip->yMin(), e.clip->xMax(), e.clip->yMax())
                                : Vector4(-1e9f, -1e9f, 1e9f, 1e9f);
    const Color color = Times(e.graphic->color, e.tint, e.alpha);
    if (color.a <= 0.0f) continue;
    const ToScreen map(*rt);

    if (const auto* image = dynamic_cast<const Image*>(e.graphic)) {
      Rect r = image->VisibleRect();
      if (r.width <= 0.0f || r.height <= 0.0f) continue;
      const Rect full = rt->GetRect();
      float radius = 0.0f;
      if (image->shape == ImageShape::RoundedRectangle) radius = image->cornerRadius * glm::length(map.ex);
      if (image->shape == ImageShape::Circle) radius = 1e6f;  // the shader caps it at half the shorter side
      Vector4 uv(0, 0, 1, 1);
      std::uint32_t texture = GlRenderer::NoTexture;
      float mode = 0.0f;
      const Sprite* sprite = image->texture ? SpriteOf(image->texture) : nullptr;
      if (!sprite && !image->sprite.empty()) {
        auto found = sprites_.find(image->sprite);
        if (found != sprites_.end()) {
          sprite = &found->second;
        } else if (missingSaid_.insert(image->sprite).second) {
          Log::Warn("ui", "no sprite '{}'; drawing its shape instead", image->sprite);
        }
      }
      if (sprite) {
        const Sprite& s = *sprite;
        texture = s.texture;
        mode = 2.0f;
        if (image->preserveAspect && s.size.x > 0 && s.size.y > 0 && image->type == Image::Type::Simple) {
          const float aspect = s.size.x / s.size.y;
          if (r.width / r.height > aspect) {
            const float w = r.height * aspect;
            r.x += (r.width - w) * 0.5f;
            r.width = w;
          } else {
            const float h = r.width / aspect;
            r.y += (r.height - h) * 0.5f;
            r.height = h;
          }
        }
        // A filled image shows the matching part of its picture, not a squeezed whole.
        const bool filledPart = image->type == Image::Type::Filled && full.width > 0 && full.height > 0;
        const float u0 = filledPart ? (r.xMin() - full.xMin()) / full.width : 0.0f;
        const float u1 = filledPart ? (r.xMax() - full.xMin()) / full.width : 1.0f;
        const float b = filledPart ? (r.yMin() - full.yMin()) / full.height : 0.0f;
        const float t = filledPart ? (r.yMax() - full.yMin()) / full.height : 1.0f;
        uv = s.bottomUp ? Vector4(u0, b, u1, t) : Vector4(u0, 1.0f - b, u1, 1.0f - t);
      }
      Vector2 corners[4];
      map.Corners(r, corners);
      out.AddUiQuad(corners, map.HalfSize(r), uv, color, radius, mode, texture, clip);
      continue;
    }

    if (const auto* text = dynamic_cast<const Text*>(e.graphic)) {
      if (!font_ || text->text.empty()) continue;
      const float scale = text->fontSize / font_->BakedPixelSize();
      const TextLayout& layout = LayoutOf(*text);
      auto letters = [&](Vector2 offset, const Color& ink) {
        for (const TextLine& line : layout.lines) {
          for (const PlacedGlyph& g : line.glyphs) {
            if (g.codePoint <= U' ' || g.codePoint == U'\u00A0') continue;
            const FontAtlas::Glyph& glyph = font_->Find(g.codePoint);
            if (glyph.x1 <= glyph.x0 || glyph.y1 <= glyph.y0) continue;
            const Rect box{g.pen.x + glyph.x0 * scale + offset.x, g.pen.y - glyph.y1 * scale + offset.y,
                           (glyph.x1 - glyph.x0) * scale, (glyph.y1 - glyph.y0) * scale};
            Vector2 corners[4];
            map.Corners(box, corners);
            out.AddUiQuad(corners, map.HalfSize(box), Vector4(glyph.u0, glyph.v1, glyph.u1, glyph.v0), ink, 0.0f, 1.0f,
                          GlRenderer::FontTexture, clip);
          }
        }
      };
      // Shadow under the outline under the letters; the rim is the letters stamped around a circle. Both
      // fade with the label's own opacity (pop-ups fade out by it).
      const float own = std::clamp(text->color.a, 0.0f, 1.0f);
      if (text->shadowColor.a > 0.0f) {
        const Color shadow = Times(text->shadowColor, e.tint, e.alpha * own);
        letters(text->shadowOffset, shadow);
        if (text->outlineWidth > 0.0f) letters(text->shadowOffset + Vector2(text->outlineWidth * 0.5f, 0.0f), shadow);
      }
      if (text->outlineColor.a > 0.0f && text->outlineWidth > 0.0f) {
        const Color rim = Times(text->outlineColor, e.tint, e.alpha * own);
        constexpr int Stamps = 12;
        for (int i = 0; i < Stamps; ++i) {
          const float a = 6.2831853f * static_cast<float>(i) / Stamps;
          letters(Vector2(std::cos(a), std::sin(a)) * text->outlineWidth, rim);
        }
      }
      letters(Vector2(0.0f), color);
    }
  }
  // Labels not drawn this frame (hidden or gone) give their layouts up.
  std::erase_if(layouts_, [&](const auto& entry) { return entry.second.frame != frame_; });
}

}  // namespace Engine::Gl
