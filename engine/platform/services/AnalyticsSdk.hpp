#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace Engine::Analytics {

enum class LogLevel { Verbose, Debug, Info, Warning, Error };

// Where an SDK writes its own diagnostic lines; the platform decides what reaches the console.
using LogSink = std::function<void(LogLevel, const std::string&)>;

// What the builder is told before it starts the SDK.
struct BuilderOptions {
  bool crashReporting = false;
  bool logging = false;
  LogLevel logLevel = LogLevel::Info;  // lines below this level are not written, with logging on
  bool messaging = false;
  bool countBackgroundTime = false;  // time in the background counts towards usage
};

// The analytics SDK as the game's analytics adapter uses it: set the version name, build with the
// options and the API key, then log events (an id and text parameters, in order). An event logged
// before the SDK was built is dropped: without a key nothing is sent and nothing is stored.
class AnalyticsSdk {
 public:
  using Parameters = std::vector<std::pair<std::string, std::string>>;

  virtual ~AnalyticsSdk() = default;

  virtual void SetVersionName(const std::string& versionName) = 0;
  virtual void Build(const BuilderOptions& options, const std::string& apiKey) = 0;
  virtual bool IsBuilt() const = 0;
  virtual void LogEvent(const std::string& eventId, const Parameters& parameters) = 0;

  // The SDK's work for this much real time (sending batches); called once per frame.
  virtual void Update(float realSeconds) = 0;
  // Sends everything pending now (the app goes to the background or quits).
  virtual void Flush() = 0;

  LogSink log;
};

}  // namespace Engine::Analytics
