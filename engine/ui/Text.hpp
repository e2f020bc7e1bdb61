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

  TextStyle Style() const { return {fontSize, bold, alignment, wrap, lineSpacing}; }
  // The lines as they are placed in the element's own rectangle now.
  TextLayout Layout() const;
  // The size the text would take on one line per line feed (no wrapping).
  Vector2 PreferredSize() const;
};

}  // namespace Engine
