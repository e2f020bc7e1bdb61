#pragma once
#include <string>

#include "engine/ui/Graphic.hpp"
#include "engine/ui/TextLayout.hpp"

namespace Engine {

// A text label: a UTF-8 string laid out in its rectangle with the current font metrics.
class Text : public Graphic {
 public:
  std::string text;
  float fontSize = 40.0f;  // canvas units
  bool bold = false;
  TextAlignment alignment = TextAlignment::MiddleCenter;
  bool wrap = true;
  float lineSpacing = 1.0f;
  // Readable over any ground: a rim of outlineWidth canvas units around every letter, and a copy of
  // the letters shifted by shadowOffset (canvas units, y up) drawn under them. Transparent: none.
  Color outlineColor = Color::Clear();
  float outlineWidth = 0.0f;
  Color shadowColor = Color::Clear();
  Vector2 shadowOffset{0.0f};

  TextStyle Style() const { return {fontSize, bold, alignment, wrap, lineSpacing}; }
  // The lines as they are placed in the element's own rectangle now.
  TextLayout Layout() const;
  // The size the text would take on one line per line feed (no wrapping).
  Vector2 PreferredSize() const;
};

}  // namespace Engine
