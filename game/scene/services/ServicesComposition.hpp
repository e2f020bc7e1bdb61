#pragma once
#include <string>

#include "engine/core/Scene.hpp"

namespace Engine {
class ServiceSdkSystem;
}
class AnalyticsManager;
class AnalyticsAdapter;
class TemplateAnalyticsParameters;
class AttributionManager;
class SocialSdkManager;
class DailyActivityManager;

// The scene's analytics, attribution and social SDKs: those of a ServiceSdkSystem added before,
// else our own local ones, added now: the analytics event log beside the saved game (in memory
// when the saved game is), the install id in the store.
Engine::ServiceSdkSystem& AddServiceSdkSystem(Engine::Scene& scene);

// Analytics (the manager, its global parameters, the adapter driving the analytics SDK), the
// attribution and social adapters, and the daily-activity detector. With our local SDKs the
// adapters use the Android keys: the desktop stands in for a phone, as it does for adverts.
void ComposeServices(Engine::Scene& scene);

// What is composed last over the whole game: the services above and the camera rig with the screen
// fitting (CameraComposition.hpp).
void ComposeServicesAndScreen(Engine::Scene& scene);

// The link the game was opened with (command line, the page's address), handed to attribution;
// it arrives as an app-open attribution once the SDK has started.
void OpenDeepLink(Engine::Scene& scene, const std::string& link);

struct ServicesSceneParts {
  AnalyticsManager* analytics = nullptr;
  TemplateAnalyticsParameters* parameters = nullptr;
  AnalyticsAdapter* adapter = nullptr;
  AttributionManager* attribution = nullptr;
  SocialSdkManager* social = nullptr;
  DailyActivityManager* daily = nullptr;
};
ServicesSceneParts FindServicesSceneParts(const Engine::Scene& scene);
