#include "engine/render/Screen.hpp"

#include <algorithm>

namespace Engine {

Rect Screen::SafeArea() {
  if (!hasSafeArea) return {0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)};
  return safeArea;
}

void Screen::SetSize(int widthPixels, int heightPixels) {
  width = std::max(1, widthPixels);
  height = std::max(1, heightPixels);
  hasSafeArea = false;
}

void Screen::SetSafeArea(const Rect& area) {
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  const float x0 = std::clamp(area.x, 0.0f, w), y0 = std::clamp(area.y, 0.0f, h);
  const float x1 = std::clamp(area.x + area.width, x0, w), y1 = std::clamp(area.y + area.height, y0, h);
  safeArea = {x0, y0, x1 - x0, y1 - y0};
  hasSafeArea = true;
}

void Screen::Reset() { SetSize(DefaultWidth, DefaultHeight); }

}  // namespace Engine
