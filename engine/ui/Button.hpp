#pragma once
#include "engine/ui/Selectable.hpp"
#include "engine/ui/UIEvent.hpp"

namespace Engine {

// Notifies onClick when pressed and released on it while interactable.
class Button : public Selectable {
 public:
  UIEvent<> onClick;

  // A click from code, as if the player had tapped it (only when interactable).
  void Click();

 protected:
  void OnClick(const PointerEvent&) override { onClick.Invoke(); }
};

}  // namespace Engine
