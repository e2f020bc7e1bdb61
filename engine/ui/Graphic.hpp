#pragma once
#include "engine/core/Component.hpp"
#include "engine/math/Math.hpp"

namespace Engine {

class RectTransform;

// Base of everything drawn on a canvas (images, text labels). It fills the RectTransform on its
// object; without one it is neither drawn nor hit. Disabling the component hides it.
class Graphic : public Component {
 public:
  Color color = Color::White();
  // Whether touches hit this graphic (and so reach the control it belongs to).
  bool raycastTarget = true;

  RectTransform* rectTransform() const;
  // Whether the graphic covers a screen point; by default its whole rectangle does.
  virtual bool Raycast(Vector2 screenPoint) const;
};

}  // namespace Engine
