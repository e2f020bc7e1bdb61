#include "engine/ui/Graphic.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/RectTransform.hpp"

namespace Engine {

RectTransform* Graphic::rectTransform() const { return gameObject().GetComponent<RectTransform>(); }

bool Graphic::Raycast(Vector2 screenPoint) const {
  RectTransform* rect = rectTransform();
  return rect && rect->ContainsScreenPoint(screenPoint);
}

}  // namespace Engine
