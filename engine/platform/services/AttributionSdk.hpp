#pragma once
#include <functional>
#include <string>

namespace Engine::Attribution {

// What the attribution SDK calls back, on the main thread, from its Update.
class ConversionListener {
 public:
  virtual ~ConversionListener() = default;
  virtual void OnConversionDataSuccess(const std::string& conversionData) = 0;  // a JSON object
  virtual void OnConversionDataFail(const std::string& error) = 0;
  virtual void OnAppOpenAttribution(const std::string& attributionData) = 0;  // a JSON object
  virtual void OnAppOpenAttributionFailure(const std::string& error) = 0;
};

// The install-attribution SDK as the game's attribution adapter uses it: initialise with the
// developer key, the application id (iOS only; empty elsewhere) and the listener, then start.
// Deep links that opened the app arrive as app-open attributions.
class AttributionSdk {
 public:
  virtual ~AttributionSdk() = default;

  virtual void Init(const std::string& developerKey, const std::string& appId, ConversionListener* listener) = 0;
  virtual void Start() = 0;
  virtual bool IsStarted() const = 0;
  // The link the app was opened with (command line, the page's address); before or after Start.
  virtual void OpenDeepLink(const std::string& link) = 0;
  // Delivers the callbacks that fell due.
  virtual void Update(float realSeconds) = 0;

  // The SDK's own log, where the adapter writes what it was told.
  std::function<void(const std::string&)> log;
  void Log(const std::string& line) const {
    if (log) log(line);
  }
};

}  // namespace Engine::Attribution
