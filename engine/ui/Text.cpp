#include "engine/ui/Text.hpp"

#include "engine/ui/RectTransform.hpp"

namespace Engine {

TextLayout Text::Layout() const {
  const RectTransform* rt = rectTransform();
  return LayoutText(text, Style(), rt ? rt->GetRect() : Rect{});
}

Vector2 Text::PreferredSize() const {
  TextStyle style = Style();
  style.wrap = false;
  return LayoutText(text, style, Rect{}).size;
}

}  // namespace Engine
