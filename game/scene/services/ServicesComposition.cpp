/*
 * Connects the game's analytics, attribution, social and daily-activity managers to the SDKs they
 * report through. AddServiceSdkSystem owns the choice of SDKs: it returns the scene's system if
 * there is one and otherwise installs the local versions. ComposeServices and OpenDeepLink both go
 * through it, so they share one set of SDKs whichever runs first.
 */
#include "game/scene/services/ServicesComposition.hpp"

#include <memory>

#include "engine/core/GameObject.hpp"
#include "engine/log/Log.hpp"
#include "engine/platform/services/LocalAnalyticsSdk.hpp"
#include "engine/platform/services/LocalAttributionSdk.hpp"
#include "engine/platform/services/ServiceSdkSystem.hpp"
#include "engine/store/Store.hpp"
#include "game/framework/types/Collectible.hpp"
#include "game/meta/collection/Collection.hpp"
#include "game/scene/camera/CameraComposition.hpp"
#include "game/services/analytics/AnalyticsAdapter.hpp"
#include "game/services/analytics/AnalyticsManager.hpp"
#include "game/services/analytics/AttributionManager.hpp"
#include "game/services/analytics/SocialSdkManager.hpp"
#include "game/services/analytics/TemplateAnalyticsParameters.hpp"
#include "game/services/daily/DailyActivityManager.hpp"
#include "game/services/keys/KeyManager.hpp"

namespace {
// Given to the adapter only when the analytics SDK in use is the local one; with another SDK the
// adapter's keyPlatform is left as it was.
constexpr const char* DesktopStandInPlatform = "Android";

}  // namespace

Engine::ServiceSdkSystem& AddServiceSdkSystem(Engine::Scene& scene) {
  // A system added earlier wins, so to use other SDKs, add it to the scene before anything here
  // runs.
  if (auto* system = scene.GetSystem<Engine::ServiceSdkSystem>()) return *system;
  auto analytics = std::make_shared<Engine::Analytics::LocalAnalyticsSdk>(
      Engine::Analytics::LocalAnalyticsSdk::LogFileBeside(Engine::Store::Default().File()));
  // Our SDK's own lines: the start line at information level, one line per event at debug level
  // (--log analytics shows them).
  analytics->log = [](Engine::Analytics::LogLevel level, const std::string& line) {
    // Levels above Info are also written as Info. The line is passed as an argument, not as the
    // format, so braces in an event's text are printed as they are.
    if (level >= Engine::Analytics::LogLevel::Info)
      Engine::Log::Info("analytics", "{}", line);
    else
      Engine::Log::Debug("analytics", "{}", line);
  };
  auto attribution = std::make_shared<Engine::Attribution::LocalAttributionSdk>();
  attribution->log = [](const std::string& line) { Engine::Log::Info("attribution", "{}", line); };
  auto social = std::make_shared<Engine::Social::LocalSocialSdk>();
  social->log = [](const std::string& line) { Engine::Log::Debug("social", "{}", line); };
  return scene.AddSystem<Engine::ServiceSdkSystem>(std::move(analytics), std::move(attribution), std::move(social));
}

void ComposeServices(Engine::Scene& scene) {
  KeyManager::RegisterShipped();
  Engine::ServiceSdkSystem& sdks = AddServiceSdkSystem(scene);
  // Asks what the system really holds, since it may have been there before this call with a
  // different SDK.
  const bool local = std::dynamic_pointer_cast<Engine::Analytics::LocalAnalyticsSdk>(sdks.AnalyticsSdk()) != nullptr;
  scene.Batch([&] {
    Engine::GameObject& analytics = scene.CreateObject("Analytics");
    analytics.AddComponent<AnalyticsManager>();
    auto* parameters = analytics.AddComponent<TemplateAnalyticsParameters>();
    // The collection is the meta-game's, which the services do not see: its countable collectibles
    // are handed over here.
    if (const Collection* collection = Collection::Instance()) {
      // Set even if no collectible qualifies below, so an empty unlocks list can be told apart
      // from having no collection. The collection must exist by now, as it is read just once here.
      parameters->hasCollection = true;
      for (const Collectible* collectible : collection->Collectibles())
        if (collectible->Type() != CollectibleType::None) parameters->unlocks.push_back(collectible->UniqueId());
    }
    auto* adapter = analytics.AddComponent<AnalyticsAdapter>();
    adapter->sdk = sdks.AnalyticsSdk();
    if (local) adapter->keyPlatform = DesktopStandInPlatform;
    auto* attribution = analytics.AddComponent<AttributionManager>();
    attribution->sdk = sdks.AttributionSdk();
    analytics.AddComponent<SocialSdkManager>()->sdk = sdks.SocialSdk();

    scene.CreateObject("Daily Activity").AddComponent<DailyActivityManager>();
  });
}

void ComposeServicesAndScreen(Engine::Scene& scene) {
  ComposeServices(scene);
  ComposeCameraRig(scene);
}

void OpenDeepLink(Engine::Scene& scene, const std::string& link) {
  // Returns before the SDK system is touched, so an empty link does not create one. A real link
  // may come before ComposeServices, which then picks up the system made here.
  if (link.empty()) return;
  if (const auto& attribution = AddServiceSdkSystem(scene).AttributionSdk()) attribution->OpenDeepLink(link);
}

// Looks each part up by its type, separately from the others, so one that is absent does not
// affect the rest.
ServicesSceneParts FindServicesSceneParts(const Engine::Scene& scene) {
  ServicesSceneParts parts;
  parts.analytics = scene.FindObjectOfType<AnalyticsManager>(true);
  parts.parameters = scene.FindObjectOfType<TemplateAnalyticsParameters>(true);
  parts.adapter = scene.FindObjectOfType<AnalyticsAdapter>(true);
  parts.attribution = scene.FindObjectOfType<AttributionManager>(true);
  parts.social = scene.FindObjectOfType<SocialSdkManager>(true);
  parts.daily = scene.FindObjectOfType<DailyActivityManager>(true);
  return parts;
}
