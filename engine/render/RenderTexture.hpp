#pragma once
#include <cstdint>
#include <vector>

#include "engine/math/Math.hpp"

namespace Engine {

struct Rgba8 {
  std::uint8_t r = 0, g = 0, b = 0, a = 0;
  bool operator==(const Rgba8&) const = default;
};

// A picture a camera was rendered into: RGBA8 pixels, rows from the top. A backend that keeps the
// picture on the GPU as well (to show it in the UI) knows it by `Id`.
class RenderTexture {
 public:
  RenderTexture(int width, int height);

  int Width() const { return width_; }
  int Height() const { return height_; }
  std::uint64_t Id() const { return id_; }
  std::vector<std::uint8_t>& Pixels() { return pixels_; }
  const std::vector<std::uint8_t>& Pixels() const { return pixels_; }
  Rgba8 Pixel(int x, int y) const;  // (0, 0) is the top-left; outside reads as transparent black
  Color PixelColor(int x, int y) const;

 private:
  int width_, height_;
  std::uint64_t id_;
  std::vector<std::uint8_t> pixels_;
};

}  // namespace Engine
