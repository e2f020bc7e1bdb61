#include "game/ads/MediationDebugButton.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "game/ads/MediationAds.hpp"

void MediationDebugButton::Awake() {
  if (auto* button = gameObject().GetComponent<Engine::Button>())
    button->onClick.AddListener(this, &MediationDebugButton::OnClick);
}

void MediationDebugButton::OnClick() {
  if (MediationAds* ads = MediationAds::Instance()) ads->ShowMediationDebugger();
}
