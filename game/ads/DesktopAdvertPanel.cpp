#include "game/ads/DesktopAdvertPanel.hpp"

#include <cmath>
#include <string>

void DesktopAdvertPanel::Awake() {
  if (closeButton) closeButton->onClick.AddListener(this, &DesktopAdvertPanel::OnCloseButtonClicked);
}

void DesktopAdvertPanel::Update() {
  const auto* advert = sdk && sdk->Showing() ? &*sdk->Showing() : nullptr;
  if (advert && !up) {
    up = true;
    Show(false);  // an advert covers the screen at once
  } else if (!advert && up) {
    up = false;
    Hide(false);
  }
  if (advert && countdownText) countdownText->text = std::to_string(static_cast<int>(std::ceil(advert->SecondsLeft())));
}

void DesktopAdvertPanel::OnCloseButtonClicked() {
  if (sdk) sdk->CloseAdvert();
}
