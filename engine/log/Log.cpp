#include "engine/log/Log.hpp"

#include <cstdio>
#include <map>
#include <mutex>

namespace Engine {

namespace {

// Lines may come from the audio thread or a worker as well as the main loop.
std::mutex& Mutex() {
  static std::mutex mutex;
  return mutex;
}

struct State {
  LogLevel level = LogLevel::Info;
  std::map<std::string, LogLevel, std::less<>> channels;
  LogSink sink;
};

State& Current() {
  static State state;
  return state;
}

void WriteToStderr(const LogLine& line) {
  std::string text;
  text.reserve(line.channel.size() + line.text.size() + 3);
  if (!line.channel.empty()) {
    text.append(line.channel);
    text.append(": ");
  }
  text.append(line.text);
  text.push_back('\n');
  std::fputs(text.c_str(), stderr);
}

}  // namespace

void Log::SetLevel(LogLevel level) {
  std::lock_guard lock(Mutex());
  Current().level = level;
}

LogLevel Log::Level() {
  std::lock_guard lock(Mutex());
  return Current().level;
}

void Log::SetChannelLevel(std::string_view channel, LogLevel level) {
  std::lock_guard lock(Mutex());
  Current().channels.insert_or_assign(std::string(channel), level);
}

void Log::ClearChannelLevels() {
  std::lock_guard lock(Mutex());
  Current().channels.clear();
}

bool Log::Enabled(LogLevel level, std::string_view channel) {
  if (level == LogLevel::Off) return false;
  std::lock_guard lock(Mutex());
  const State& state = Current();
  const auto own = state.channels.find(channel);
  const LogLevel threshold = own != state.channels.end() ? own->second : state.level;
  return level >= threshold;
}

LogSink Log::SetSink(LogSink sink) {
  std::lock_guard lock(Mutex());
  LogSink previous = std::move(Current().sink);
  Current().sink = std::move(sink);
  return previous;
}

void Log::Write(LogLevel level, std::string_view channel, std::string_view text) {
  if (!Enabled(level, channel)) return;
  LogSink sink;
  {
    std::lock_guard lock(Mutex());
    sink = Current().sink;
  }
  // Called outside the lock, so a sink may itself log or change the thresholds.
  const LogLine line{level, channel, text};
  if (sink)
    sink(line);
  else
    WriteToStderr(line);
}

std::optional<LogLevel> Log::ParseLevel(std::string_view name) {
  if (name == "debug") return LogLevel::Debug;
  if (name == "info") return LogLevel::Info;
  if (name == "warn" || name == "warning") return LogLevel::Warn;
  if (name == "error") return LogLevel::Error;
  if (name == "off") return LogLevel::Off;
  return std::nullopt;
}

std::string_view Log::LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Debug: return "debug";
    case LogLevel::Info: return "info";
    case LogLevel::Warn: return "warn";
    case LogLevel::Error: return "error";
    case LogLevel::Off: return "off";
  }
  return {};
}

LogCapture::LogCapture() {
  previous_ = Log::SetSink([this](const LogLine& line) {
    lines_.push_back(Entry{line.level, std::string(line.channel), std::string(line.text)});
  });
}

LogCapture::~LogCapture() { Log::SetSink(std::move(previous_)); }

std::string LogCapture::Text() const {
  std::string text;
  for (const Entry& e : lines_) {
    if (!e.channel.empty()) text += e.channel + ": ";
    text += e.text + '\n';
  }
  return text;
}

}  // namespace Engine
