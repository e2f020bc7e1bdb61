#include "game/scene/economy/SkinPictures.hpp"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>

#include "game/meta/collection/Collection.hpp"

namespace {

using Engine::Color;

// A tiny rasteriser over a picture in its own 192 × 128 units (x right, y down), with soft edges.
class Canvas {
 public:
  Canvas(int w, int h) : picture(std::make_shared<Engine::RenderTexture>(w, h)), sx(w / 192.0f), sy(h / 128.0f) {}

  // Paints where inside(x, y) > 0 (a signed distance-like value in units: >0 inside).
  void Fill(const Color& c, float x0, float y0, float x1, float y1, const std::function<float(float, float)>& inside) {
    const int w = picture->Width(), h = picture->Height();
    const int px0 = std::max(0, static_cast<int>(x0 * sx) - 1), px1 = std::min(w - 1, static_cast<int>(x1 * sx) + 1);
    const int py0 = std::max(0, static_cast<int>(y0 * sy) - 1), py1 = std::min(h - 1, static_cast<int>(y1 * sy) + 1);
    auto& px = picture->Pixels();
    for (int y = py0; y <= py1; ++y)
      for (int x = px0; x <= px1; ++x) {
        const float d = inside((static_cast<float>(x) + 0.5f) / sx, (static_cast<float>(y) + 0.5f) / sy);
        const float a = std::clamp(d * sx + 0.5f, 0.0f, 1.0f) * c.a;
        if (a <= 0.0f) continue;
        std::uint8_t* p = &px[static_cast<std::size_t>((y * w + x) * 4)];
        const float da = p[3] / 255.0f, oa = a + da * (1.0f - a);
        const auto mix = [&](std::uint8_t dst, float src) {
          return static_cast<std::uint8_t>(std::lround((src * a + dst / 255.0f * da * (1.0f - a)) / oa * 255.0f));
        };
        p[0] = mix(p[0], c.r);
        p[1] = mix(p[1], c.g);
        p[2] = mix(p[2], c.b);
        p[3] = static_cast<std::uint8_t>(std::lround(oa * 255.0f));
      }
  }
  void Ellipse(const Color& c, float cx, float cy, float rx, float ry) {
    Fill(c, cx - rx, cy - ry, cx + rx, cy + ry, [=](float x, float y) {
      const float nx = (x - cx) / rx, ny = (y - cy) / ry;
      return (1.0f - std::sqrt(nx * nx + ny * ny)) * std::min(rx, ry);
    });
  }
  void Circle(const Color& c, float cx, float cy, float r) { Ellipse(c, cx, cy, r, r); }
  void Triangle(const Color& c, float ax, float ay, float bx, float by, float qx, float qy) {
    const float area = (bx - ax) * (qy - ay) - (by - ay) * (qx - ax);
    const float sign = area < 0 ? -1.0f : 1.0f;
    const auto edge = [=](float x0, float y0, float x1, float y1, float x, float y) {
      const float len = std::hypot(x1 - x0, y1 - y0);
      return sign * ((x1 - x0) * (y - y0) - (y1 - y0) * (x - x0)) / std::max(len, 1e-4f);
    };
    Fill(c, std::min({ax, bx, qx}), std::min({ay, by, qy}), std::max({ax, bx, qx}), std::max({ay, by, qy}),
         [=](float x, float y) {
           return std::min({edge(ax, ay, bx, by, x, y), edge(bx, by, qx, qy, x, y), edge(qx, qy, ax, ay, x, y)});
         });
  }
  void Rect(const Color& c, float x0, float y0, float x1, float y1) {
    Fill(c, x0, y0, x1, y1, [=](float x, float y) { return std::min({x - x0, x1 - x, y - y0, y1 - y}); });
  }
  // A band across the body ellipse (stripes), kept inside it.
  void BandInEllipse(const Color& c, float cx, float cy, float rx, float ry, float y0, float y1) {
    Fill(c, cx - rx, y0, cx + rx, y1, [=](float x, float y) {
      const float nx = (x - cx) / rx, ny = (y - cy) / ry;
      return std::min({(1.0f - std::sqrt(nx * nx + ny * ny)) * std::min(rx, ry), y - y0, y1 - y});
    });
  }

  std::shared_ptr<Engine::RenderTexture> picture;

 private:
  float sx, sy;
};

}  // namespace

std::shared_ptr<const Engine::RenderTexture> DrawSkinPicture(const DinoSkin& s, int width, int height) {
  Canvas c(width, height);
  const Color dark = Color::Hex(0x2A1E18), white = Color::White();
  // Behind the body: the frill round the head, the plates down the back.
  if (s.frill) {
    c.Ellipse(s.spikes, 96, 40, 56, 34);
    for (int k = 0; k < 7; ++k) {
      const float a = (-150.0f + 20.0f * static_cast<float>(k)) * 3.14159f / 180.0f;
      c.Circle(s.accent, 96 + 54 * std::cos(a), 42 + 32 * std::sin(a), 5);
    }
  }
  if (s.plates)
    for (const float y : {70.0f, 92.0f})
      for (const float side : {-1.0f, 1.0f}) c.Ellipse(s.accent, 96 + side * 44, y, 9, 15);
  c.Ellipse(s.body, 70, 120, 15, 8);  // feet
  c.Ellipse(s.body, 122, 120, 15, 8);
  c.Ellipse(s.body, 96, 88, 42, 34);  // body
  c.Ellipse(s.belly, 96, 96, 28, 25);
  if (s.spots)
    for (const auto& p : {std::pair{72.0f, 78.0f}, {120.0f, 76.0f}, {114.0f, 104.0f}, {78.0f, 104.0f}, {96.0f, 66.0f}})
      c.Circle(s.accent, p.first, p.second, 5);
  if (s.stripes)
    for (const float y : {70.0f, 84.0f, 98.0f}) c.BandInEllipse(s.accent, 96, 88, 42, 34, y, y + 5);
  c.Ellipse(s.body, 58, 88, 8, 15);  // arms
  c.Ellipse(s.body, 134, 88, 8, 15);
  // The head, its spikes (or crest) and its face.
  if (s.crest) {
    c.Triangle(s.accent, 78, 26, 86, 24, 74, 2);
    c.Triangle(s.accent, 90, 22, 102, 22, 96, -2);
    c.Triangle(s.accent, 106, 24, 114, 26, 118, 2);
  } else {
    c.Triangle(s.spikes, 89, 24, 103, 24, 96, 10);
  }
  c.Ellipse(s.body, 96, 44, 36, 25);
  c.Ellipse(s.belly, 96, 56, 26, 11);
  if (s.horns) {
    c.Triangle(s.accent, 72, 28, 80, 24, 60, 6);
    c.Triangle(s.accent, 112, 24, 120, 28, 132, 6);
    c.Triangle(s.accent, 92, 50, 100, 50, 96, 40);
  }
  for (const float x : {82.0f, 110.0f}) {
    c.Circle(white, x, 38, 7.5f);
    c.Circle(dark, x, 39, 3.8f);
  }
  c.Rect(dark, 84, 60, 108, 62.5f);
  if (s.hat) {
    c.Triangle(s.accent, 100, 24, 126, 26, 120, 0);
    c.Rect(white, 99, 22, 127, 27);
    c.Circle(white, 120, 1.5f, 3.5f);
  }
  return c.picture;
}

std::shared_ptr<const Engine::RenderTexture> DrawPadlock() {
  static const std::shared_ptr<const Engine::RenderTexture> padlock = [] {
    // Light metal: the shackle a half ring, the body a block with a keyhole.
    Canvas c(96, 64);
    const Color metal = Color::Hex(0xF2F2F2), shadow = Color::Hex(0x5A4A40);
    c.Fill(metal, 64, 8, 128, 72, [](float x, float y) {
      const float d = std::hypot(x - 96.0f, y - 46.0f);
      return std::min(d - 18.0f, 28.0f - d) * (y < 62.0f ? 1.0f : -1.0f);
    });
    c.Rect(metal, 58, 58, 134, 122);
    c.Circle(shadow, 96, 82, 9);
    c.Triangle(shadow, 90, 86, 102, 86, 96, 108);
    return std::shared_ptr<const Engine::RenderTexture>(c.picture);
  }();
  return padlock;
}

void GiveSkinPictures(const Collection& collection) {
  static std::map<std::string, std::shared_ptr<const Engine::RenderTexture>> drawn;
  for (Collectible* c : collection.Collectibles()) {
    if (!c || c->preview) continue;
    const std::string id = c->UniqueId();
    auto found = drawn.find(id);
    if (found == drawn.end()) {
      for (const DinoSkin& skin : DinoSkins())
        if (skin.id == id) found = drawn.emplace(id, DrawSkinPicture(skin)).first;
      if (found == drawn.end()) continue;
    }
    c->preview = found->second;
  }
}
