#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Math.hpp"
#include "engine/render/Screen.hpp"
#include "engine/ui/FontMetrics.hpp"

namespace Engine {

enum class TextAlignment {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

struct TextStyle {
  float fontSize = 40.0f;
  bool bold = false;
  TextAlignment alignment = TextAlignment::MiddleCenter;
  // Break lines at spaces (and inside words longer than a line) to fit the box width; line feeds
  // always break.
  bool wrap = true;
  float lineSpacing = 1.0f;  // multiplies the font's line height
};

// One glyph placed on its line: the pen position on the baseline, in the box's space.
struct PlacedGlyph {
  char32_t codePoint;
  Vector2 pen;
  float advance;
};

struct TextLine {
  std::string text;       // UTF-8, without the line break and without spaces lost to wrapping
  float width = 0.0f;     // without trailing spaces
  Vector2 baselineStart;  // where the line's pen starts, in the box's space
  std::vector<PlacedGlyph> glyphs;
};

// Lines placed in a box (an element's own rectangle). Text that does not fit vertically overflows
// the box, aligned as asked; nothing is cut off.
struct TextLayout {
  std::vector<TextLine> lines;
  Vector2 size{0.0f};  // of the laid-out block: widest line, and line heights
};

TextLayout LayoutText(std::string_view text, const TextStyle& style, const Rect& box,
                      const FontMetrics& metrics = FontMetrics::Current());
// The width of one line of text with no wrapping (line feeds ignored).
float MeasureText(std::string_view text, float fontSize, bool bold,
                  const FontMetrics& metrics = FontMetrics::Current());

}  // namespace Engine
