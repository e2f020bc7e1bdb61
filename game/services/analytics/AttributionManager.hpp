#pragma once
#include <nlohmann/json.hpp>

#include <memory>
#include <string>

#include "engine/core/Component.hpp"
#include "engine/platform/Platform.hpp"
#include "engine/platform/services/AttributionSdk.hpp"

// Starts the install-attribution SDK on the first frame, unless this is a development run: with
// the attribution key (KeyManager's Attribution) and, on iOS, the App Store application id; either
// missing on its platform keeps the SDK off. It writes each callback's name and text to the SDK's
// log; the game uses none of the data.
class AttributionManager : public Engine::Component, public Engine::Attribution::ConversionListener {
 public:
  std::shared_ptr<Engine::Attribution::AttributionSdk> sdk;
  bool developmentRun = false;
  std::string platform = Engine::Platform::Name();

  // The data of the last callbacks, parsed (an empty object until one came); nothing reads them.
  nlohmann::json conversionData = nlohmann::json::object();
  nlohmann::json attributionData = nlohmann::json::object();

  void OnConversionDataSuccess(const std::string& conversionData) override;
  void OnConversionDataFail(const std::string& error) override;
  void OnAppOpenAttribution(const std::string& attributionData) override;
  void OnAppOpenAttributionFailure(const std::string& error) override;

 protected:
  void Start() override;
};
