#pragma once
#include "engine/core/Scene.hpp"

namespace Engine::Ads {
class MediationSdk;
class MediationSdkSystem;
}  // namespace Engine::Ads
class MediationAds;
class InterstitialAdPlacement;
class AdsMessages;
class FakeAdPanel;
class DesktopAdvertPanel;
class IAPManager;

// The scene's advert SDK: the one of a MediationSdkSystem added before, else the desktop SDK,
// added now. Tests add their own system (or script the desktop SDK) before composing.
Engine::Ads::MediationSdkSystem& AddAdsSystem(Engine::Scene& scene);

// The adverts: the adapter driving the scene's SDK, the interstitial placement, the purchase
// service, and on a canvas above every other one the failed-advert toast, the simulated-advert
// panel of developer mode and the desktop SDK's advert cover. With the desktop SDK the adapter
// uses the Android advert units: the desktop stands in for a phone, so adverts run as they would
// there. Call it after the level-flow UI.
void ComposeAds(Engine::Scene& scene);

// The composed adverts' components, found again (null when absent).
struct AdsSceneParts {
  Engine::Ads::MediationSdk* sdk = nullptr;
  MediationAds* mediation = nullptr;
  InterstitialAdPlacement* interstitial = nullptr;
  AdsMessages* messages = nullptr;
  FakeAdPanel* fakeAds = nullptr;
  DesktopAdvertPanel* desktopAdvert = nullptr;
  IAPManager* iap = nullptr;
};
AdsSceneParts FindAdsSceneParts(const Engine::Scene& scene);

namespace AdsUiOrder {
inline constexpr int AdsCanvas = 200;  // above every panel and the touch marker
}
