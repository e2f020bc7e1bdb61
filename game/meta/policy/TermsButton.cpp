#include "game/meta/policy/TermsButton.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/platform/Platform.hpp"
#include "engine/ui/Button.hpp"

void TermsButton::Awake() {
  if (auto* button = gameObject().GetComponent<Engine::Button>())
    button->onClick.AddListener(this, &TermsButton::OnClick);
}

void TermsButton::OnClick() { Engine::Platform::OpenURL(TermsUrl); }
