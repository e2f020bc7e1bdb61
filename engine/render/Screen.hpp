#pragma once
#include "engine/math/Math.hpp"

namespace Engine {

// A rectangle in screen pixels: origin at the bottom-left corner, y upwards.
struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  float xMin() const { return x; }
  float yMin() const { return y; }
  float xMax() const { return x + width; }
  float yMax() const { return y + height; }
  Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  bool Contains(Vector2 p) const { return p.x >= x && p.y >= y && p.x < x + width && p.y < y + height; }
  bool operator==(const Rect&) const = default;
};

// The display the game draws on, in pixels. The platform (window, browser, tests) sets it; until
// then it is a 1080 × 1920 portrait phone screen. The safe area is the part free of notches and
// rounded corners: the whole screen unless the platform says otherwise.
class Screen {
 public:
  static int Width() { return width; }
  static int Height() { return height; }
  static float Aspect() { return height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f; }
  static Rect SafeArea();
  // Sizes below 1 count as 1. Resets the safe area to the whole screen.
  static void SetSize(int widthPixels, int heightPixels);
  static void SetSafeArea(const Rect& area);  // clipped to the screen
  static void Reset();                        // back to 1080 × 1920, whole screen safe

  static constexpr int DefaultWidth = 1080;
  static constexpr int DefaultHeight = 1920;

 private:
  static inline int width = DefaultWidth;
  static inline int height = DefaultHeight;
  static inline bool hasSafeArea = false;
  static inline Rect safeArea;
};

}  // namespace Engine
