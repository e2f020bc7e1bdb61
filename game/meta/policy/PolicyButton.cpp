#include "game/meta/policy/PolicyButton.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/platform/Platform.hpp"
#include "engine/ui/Button.hpp"

void PolicyButton::Awake() {
  if (auto* button = gameObject().GetComponent<Engine::Button>())
    button->onClick.AddListener(this, &PolicyButton::OnClick);
}

void PolicyButton::OnClick() { Engine::Platform::OpenURL(PolicyUrl); }
