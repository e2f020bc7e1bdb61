#include "engine/ui/Image.hpp"

#include "engine/ui/RectTransform.hpp"

namespace Engine {

Rect Image::VisibleRect() const {
  RectTransform* rt = rectTransform();
  if (!rt) return {};
  Rect r = rt->GetRect();
  if (type != Type::Filled) return r;
  const float amount = Math::Clamp01(fillAmount);
  if (fillMethod == FillMethod::Horizontal) {
    const float w = r.width * amount;
    if (fillOrigin == 1) r.x += r.width - w;
    r.width = w;
  } else {
    const float h = r.height * amount;
    if (fillOrigin == 1) r.y += r.height - h;
    r.height = h;
  }
  return r;
}

}  // namespace Engine
