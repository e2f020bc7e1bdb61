#include "app/snackasaurus/window/BackKey.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "game/screens/level/BackToHomeButton.hpp"

namespace App {

bool PressBack(Engine::Scene& scene) {
  // Creation order is drawing order among siblings, so the last that takes a press is on top. A
  // panel still fading in takes no touches: its back button waits for it, as a finger would.
  Engine::Button* top = nullptr;
  for (BackToHomeButton* back : scene.FindObjectsOfType<BackToHomeButton>())
    if (auto* button = back->gameObject().GetComponent<Engine::Button>();
        button && button->IsInteractable() && Engine::CanvasGroup::StateOf(button->gameObject()).blocksRaycasts)
      top = button;
  if (!top) return false;
  top->Click();
  return true;
}

}  // namespace App
