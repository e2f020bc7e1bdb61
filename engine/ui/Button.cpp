#include "engine/ui/Button.hpp"

namespace Engine {

void Button::Click() {
  if (IsInteractable()) onClick.Invoke();
}

}  // namespace Engine
