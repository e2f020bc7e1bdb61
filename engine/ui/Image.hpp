#pragma once
#include <memory>
#include <string>

#include "engine/render/RenderTexture.hpp"
#include "engine/render/Screen.hpp"
#include "engine/ui/Graphic.hpp"

namespace Engine {

enum class ImageShape { Rectangle, RoundedRectangle, Circle };

// A picture filling its rectangle, tinted by the colour: a picture made at run time (texture), else
// a named sprite, else a procedural shape in the colour. A filled image shows only part of its
// rectangle (bars, meters).
class Image : public Graphic {
 public:
  enum class Type { Simple, Filled };
  enum class FillMethod { Horizontal, Vertical };

  std::shared_ptr<const RenderTexture> texture;  // a rendered picture (a preview); wins over sprite
  std::string sprite;                            // the name of a picture the renderer knows; empty: draw the shape
  ImageShape shape = ImageShape::Rectangle;
  float cornerRadius = 0.0f;    // canvas units, for RoundedRectangle
  bool preserveAspect = false;  // fit the sprite inside the rectangle without stretching it

  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  int fillOrigin = 0;       // 0: fills from the left (bottom); 1: from the right (top)
  float fillAmount = 1.0f;  // 0..1, for Filled

  // The part of the rectangle shown, in the element's own space: the whole rectangle for Simple.
  Rect VisibleRect() const;
};

}  // namespace Engine
