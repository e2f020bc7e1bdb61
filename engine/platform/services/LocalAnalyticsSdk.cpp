#include "engine/platform/services/LocalAnalyticsSdk.hpp"

#include <chrono>

namespace Engine::Analytics {

namespace {
std::int64_t UnixMillis() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}
}  // namespace

std::filesystem::path LocalAnalyticsSdk::LogFileBeside(const std::filesystem::path& storeFile) {
  if (storeFile == ":memory:") return storeFile;
  return storeFile.parent_path() / FileName;
}

LocalAnalyticsSdk::LocalAnalyticsSdk(std::filesystem::path logFile, EventLog::Limits limits,
                                     std::function<std::int64_t()> now)
    : file_(std::move(logFile)), limits_(limits), now_(now ? std::move(now) : UnixMillis) {}

LocalAnalyticsSdk::~LocalAnalyticsSdk() { Flush(); }

void LocalAnalyticsSdk::Build(const BuilderOptions& options, const std::string& apiKey) {
  if (log_ || apiKey.empty()) return;
  options_ = options;
  log_ = EventLog::Open(File(), limits_);
  // The key names the account the events belong to; it is not written anywhere.
  Write(LogLevel::Info, "recording events of version " + versionName_ + " to " + File().string());
}

void LocalAnalyticsSdk::LogEvent(const std::string& eventId, const Parameters& parameters) {
  if (!log_) return;
  log_->Append(eventId, parameters, now_());
  if (options_.logging && options_.logLevel <= LogLevel::Verbose) {
    std::string line = eventId;
    for (const auto& [name, value] : parameters) line += " " + name + "=" + value;
    Write(LogLevel::Verbose, line);
  }
}

void LocalAnalyticsSdk::Update(float realSeconds) {
  if (!log_) return;
  if (!inBackground_ || options_.countBackgroundTime) usageSeconds_ += realSeconds;
  sinceFlush_ += realSeconds;
  if (sinceFlush_ >= FlushSeconds) Flush();
}

void LocalAnalyticsSdk::Flush() {
  sinceFlush_ = 0.0f;
  if (log_) log_->Flush();
}

void LocalAnalyticsSdk::Write(LogLevel level, const std::string& line) const {
  if (log && options_.logging && level >= options_.logLevel) log(level, line);
}

}  // namespace Engine::Analytics
