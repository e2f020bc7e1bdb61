#include "game/ads/IAPRestoreButton.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "game/framework/events/Records.hpp"

void IAPRestoreButton::Awake() {
  if (auto* button = gameObject().GetComponent<Engine::Button>())
    button->onClick.AddListener(this, &IAPRestoreButton::OnClick);
  if (platform != "iOS") gameObject().SetActive(false);
}

void IAPRestoreButton::OnClick() { IAPRestoreRequested().Invoke(); }
