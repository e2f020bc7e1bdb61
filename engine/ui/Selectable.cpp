#include "engine/ui/Selectable.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Graphic.hpp"

namespace Engine {

bool Selectable::IsInteractable() const {
  return interactable && IsActiveAndEnabled() && CanvasGroup::StateOf(gameObject()).interactable;
}

Color Selectable::CurrentTint() const {
  if (!IsInteractable()) return disabledColor;
  return pressed_ ? pressedColor : normalColor;
}

Graphic* Selectable::TargetGraphic() const {
  if (Graphic* g = targetGraphic.Get()) return g;
  return gameObject().GetComponent<Graphic>();
}

void Selectable::Press(const PointerEvent& event) {
  pressed_ = true;
  OnPress(event);
}

void Selectable::Drag(const PointerEvent& event) { OnDrag(event); }

void Selectable::Release(const PointerEvent& event, bool click) {
  pressed_ = false;
  OnRelease(event);
  if (click && IsInteractable()) OnClick(event);
}

}  // namespace Engine
