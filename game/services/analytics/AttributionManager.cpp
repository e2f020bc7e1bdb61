#include "game/services/analytics/AttributionManager.hpp"

#include <nlohmann/json.hpp>

#include "game/services/keys/KeyManager.hpp"

namespace {
// The SDK hands over its data as a JSON object; a text that is not one is kept as no data.
nlohmann::json ParseData(const std::string& text) {
  nlohmann::json data = nlohmann::json::parse(text, nullptr, false);
  return data.is_object() ? data : nlohmann::json::object();
}
}  // namespace

void AttributionManager::Start() {
  if (developmentRun || !sdk) return;
  const KeyManager* keys = KeyManager::Instance();
  if (!keys) return;
  const std::string& developerKey = keys->Attribution().Key();
  if (developerKey.empty()) return;
  const bool iOS = platform == "iOS";
  if (iOS && keys->AppStoreAppId().Key().empty()) return;
  sdk->Init(developerKey, iOS ? keys->AppStoreAppId().Key() : std::string(), this);
  sdk->Start();
}

void AttributionManager::OnConversionDataSuccess(const std::string& data) {
  sdk->Log("onConversionDataSuccess " + data);
  conversionData = ParseData(data);
}

void AttributionManager::OnConversionDataFail(const std::string& error) { sdk->Log("onConversionDataFail " + error); }

void AttributionManager::OnAppOpenAttribution(const std::string& attributionData) {
  sdk->Log("onAppOpenAttribution " + attributionData);
  this->attributionData = ParseData(attributionData);
}

void AttributionManager::OnAppOpenAttributionFailure(const std::string& error) {
  sdk->Log("onAppOpenAttributionFailure " + error);
}
