#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.hpp"
#include "engine/platform/Platform.hpp"
#include "engine/platform/services/AnalyticsSdk.hpp"

struct AnalyticsEventInvoked;

// Forwards every AnalyticsEventInvoked to the analytics SDK. It starts the SDK once, on creation,
// with the application's version and the platform's analytics key (KeyManager's AnalyticsService);
// without a key, or without an SDK, it stays off and drops every event.
class AnalyticsAdapter : public Engine::Component {
 public:
  // The scene's SDK (set by the composition before creation).
  std::shared_ptr<Engine::Analytics::AnalyticsSdk> sdk;
  // The platform whose key is used: the running one, unless the composition runs an SDK that
  // stands in for a phone's.
  std::string keyPlatform = Engine::Platform::Name();

  bool IsInitialized() const { return isInitialized; }

  void OnAnalyticsEventInvoked(const AnalyticsEventInvoked& record);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void Initialize();

  bool isInitialized = false;
};
