/*
 * Composes the scene's adverts around one SDK object: AddAdsSystem finds or creates the system
 * that holds it, and ComposeAds hands it to the mediation adapter. Whether that SDK is the desktop
 * one also decides the advert unit platform and whether the desktop cover is built.
 * FindAdsSceneParts looks the pieces up again afterwards and creates nothing.
 */
#include "game/scene/ads/AdsComposition.hpp"

#include <memory>

#include "engine/platform/ads/DesktopMediationSdk.hpp"
#include "engine/platform/ads/MediationSdkSystem.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/UIObjects.hpp"
#include "game/ads/AdsMessages.hpp"
#include "game/ads/DesktopAdvertPanel.hpp"
#include "game/ads/FakeAdPanel.hpp"
#include "game/ads/IAPManager.hpp"
#include "game/ads/InterstitialAdPlacement.hpp"
#include "game/ads/MediationAds.hpp"
#include "game/scene/ads/AdsPanels.hpp"
#include "game/scene/settings/SettingsComposition.hpp"
#include "game/services/keys/KeyManager.hpp"

namespace {
constexpr const char* DesktopStandInPlatform = "Android";
}

Engine::Ads::MediationSdkSystem& AddAdsSystem(Engine::Scene& scene) {
  // Returning early keeps the SDK a caller installed before composing, and makes repeated calls
  // share one system.
  if (auto* system = scene.GetSystem<Engine::Ads::MediationSdkSystem>()) return *system;
  return scene.AddSystem<Engine::Ads::MediationSdkSystem>(std::make_shared<Engine::Ads::DesktopMediationSdk>());
}

void ComposeAds(Engine::Scene& scene) {
  KeyManager::RegisterShipped();
  const std::shared_ptr<Engine::Ads::MediationSdk> sdk = AddAdsSystem(scene).Sdk();
  // Null for any other SDK. The cast is tested twice below, so the platform override and the
  // desktop cover come together or not at all.
  const auto desktop = std::dynamic_pointer_cast<Engine::Ads::DesktopMediationSdk>(sdk);
  // Components made inside a batch wake only after it, so the fields assigned here are set by the
  // time they do.
  scene.Batch([&] {
    Engine::GameObject& services = scene.CreateObject("Ads");
    auto* mediation = services.AddComponent<MediationAds>();
    mediation->sdk = sdk;
    if (desktop) mediation->adUnitPlatform = DesktopStandInPlatform;
    services.AddComponent<InterstitialAdPlacement>();  // its own defaults: level index 4, 30 s, 60 s, 20 s
    services.AddComponent<IAPManager>()->store = AddPurchaseSystem(scene).Store();

    Engine::Canvas& canvas = Engine::UI::CreateCanvas(scene, "Ads Canvas", AdsUiOrder::AdsCanvas);
    AdsPanels::Messages(scene, canvas.transform());
    AdsPanels::FakeAd(scene, canvas.transform());
    if (desktop) AdsPanels::DesktopAdvert(scene, canvas.transform(), desktop);
  });
}

AdsSceneParts FindAdsSceneParts(const Engine::Scene& scene) {
  AdsSceneParts parts;
  // A borrowed pointer: the shared pointers to the SDK keep it alive, not this struct.
  if (auto* system = scene.GetSystem<Engine::Ads::MediationSdkSystem>()) parts.sdk = system->Sdk().get();
  parts.mediation = scene.FindObjectOfType<MediationAds>(true);
  parts.interstitial = scene.FindObjectOfType<InterstitialAdPlacement>(true);
  parts.messages = scene.FindObjectOfType<AdsMessages>(true);
  parts.fakeAds = scene.FindObjectOfType<FakeAdPanel>(true);
  parts.desktopAdvert = scene.FindObjectOfType<DesktopAdvertPanel>(true);
  parts.iap = scene.FindObjectOfType<IAPManager>(true);
  return parts;
}
