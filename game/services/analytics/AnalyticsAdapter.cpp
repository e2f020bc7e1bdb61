/*
 * Passes analytics events on to the SDK. Awake attempts the set-up before it starts listening, and
 * isInitialized then decides whether an event is logged or dropped.
 */
#include "game/services/analytics/AnalyticsAdapter.hpp"

#include "game/framework/events/AnalyticsRecords.hpp"
#include "game/services/keys/KeyManager.hpp"

void AnalyticsAdapter::Awake() {
  Initialize();
  Orvel::Event<AnalyticsEventInvoked>::AddListener(this, &AnalyticsAdapter::OnAnalyticsEventInvoked);
}

void AnalyticsAdapter::OnDestroy() {
  Orvel::Event<AnalyticsEventInvoked>::RemoveListener(this, &AnalyticsAdapter::OnAnalyticsEventInvoked);
}

void AnalyticsAdapter::Initialize() {
  if (isInitialized || !sdk) return;
  const KeyManager* keys = KeyManager::Instance();
  const std::string apiKey = keys ? keys->AnalyticsService().KeyFor(keyPlatform) : std::string();
  // An empty key, as when there is no KeyManager, leaves the SDK unbuilt and the adapter off.
  if (apiKey.empty()) return;
  sdk->SetVersionName(Engine::Platform::Version());
  Engine::Analytics::BuilderOptions options;
  options.crashReporting = true;
  options.logging = true;
  options.logLevel = Engine::Analytics::LogLevel::Verbose;
  options.messaging = true;
  options.countBackgroundTime = true;
  sdk->Build(options, apiKey);
  // Taken from the SDK rather than assumed, so that events are not sent to one that failed to
  // build.
  isInitialized = sdk->IsBuilt();
}

void AnalyticsAdapter::OnAnalyticsEventInvoked(const AnalyticsEventInvoked& record) {
  if (!isInitialized) return;
  sdk->LogEvent(record.EventId, record.Parameters);
}
