#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>

#include "engine/platform/services/AnalyticsSdk.hpp"
#include "engine/store/EventLog.hpp"

namespace Engine::Analytics {

// Our own analytics service: events go to a local event log beside the saved game (see
// EventLog), written in batches: when a batch is full, after FlushSeconds of real time with
// events pending, and at Flush. `snackasaurus analytics` reads the log. The file is created when
// the SDK is built, so a run without a key leaves nothing on disk. A log file named ":memory:"
// keeps the events in memory only (a run whose saved game lives in memory: tests, the auto-player).
class LocalAnalyticsSdk : public AnalyticsSdk {
 public:
  static constexpr float FlushSeconds = 5.0f;
  static constexpr const char* FileName = "analytics.db";

  // `logFile` is the event log; `now` gives the time of each event (milliseconds since 1970).
  explicit LocalAnalyticsSdk(std::filesystem::path logFile, EventLog::Limits limits = {},
                             std::function<std::int64_t()> now = nullptr);
  ~LocalAnalyticsSdk() override;

  void SetVersionName(const std::string& versionName) override { versionName_ = versionName; }
  void Build(const BuilderOptions& options, const std::string& apiKey) override;
  bool IsBuilt() const override { return log_ != nullptr; }
  void LogEvent(const std::string& eventId, const Parameters& parameters) override;
  void Update(float realSeconds) override;
  void Flush() override;

  const std::string& VersionName() const { return versionName_; }
  const BuilderOptions& Options() const { return options_; }
  const std::filesystem::path& File() const { return file_; }
  // The log beside a saved game kept in `storeFile` (in memory when the store is).
  static std::filesystem::path LogFileBeside(const std::filesystem::path& storeFile);
  // The open log (null before Build); tests read it back.
  EventLog* Log() const { return log_.get(); }
  // Real seconds spent in the foreground since Build, and in the background when the options
  // count that time (SetInBackground).
  double UsageSeconds() const { return usageSeconds_; }
  void SetInBackground(bool inBackground) { inBackground_ = inBackground; }

 private:
  void Write(LogLevel level, const std::string& line) const;

  std::filesystem::path file_;
  EventLog::Limits limits_;
  std::function<std::int64_t()> now_;
  std::string versionName_;
  BuilderOptions options_;
  std::unique_ptr<EventLog> log_;
  float sinceFlush_ = 0.0f;
  double usageSeconds_ = 0.0;
  bool inBackground_ = false;
};

}  // namespace Engine::Analytics
