#include "game/ads/NoAdsButton.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "game/framework/events/Records.hpp"

void NoAdsButton::Awake() {
  if (auto* button = gameObject().GetComponent<Engine::Button>())
    button->onClick.AddListener(this, &NoAdsButton::OnClick);
  Orvel::Event<NoAdsActivated>::AddListener(this, &NoAdsButton::OnNoAdsActivated);
}

void NoAdsButton::OnDestroy() { Orvel::Event<NoAdsActivated>::RemoveListener(this, &NoAdsButton::OnNoAdsActivated); }

void NoAdsButton::OnClick() { NoAdsPurchaseRequested().Invoke(); }

void NoAdsButton::OnNoAdsActivated(const NoAdsActivated&) { gameObject().SetActive(false); }
