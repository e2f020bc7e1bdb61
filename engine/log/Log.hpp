#pragma once
#include <fmt/format.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {

enum class LogLevel { Debug = 0, Info = 1, Warn = 2, Error = 3, Off = 4 };

// One line of the log: how important, which part of the program wrote it ("ads", "store", ...), and
// the text without the channel or a line break.
struct LogLine {
  LogLevel level;
  std::string_view channel;
  std::string_view text;
};

using LogSink = std::function<void(const LogLine&)>;

// The program's one log. Lines below the threshold (the channel's own if it has one, else the
// global one) are dropped before they are formatted. The default sink writes "channel: text" to
// stderr; a sink replaces it (tests, the browser's console, a file).
class Log {
 public:
  static void SetLevel(LogLevel level);
  static LogLevel Level();
  // A threshold for one channel, above or below the global one ("--log haptics" shows debug lines
  // of the haptics channel only). ClearChannelLevels drops them all.
  static void SetChannelLevel(std::string_view channel, LogLevel level);
  static void ClearChannelLevels();
  static bool Enabled(LogLevel level, std::string_view channel);

  // Installs a sink and returns the one it replaces; an empty sink restores the stderr one.
  static LogSink SetSink(LogSink sink);

  static void Write(LogLevel level, std::string_view channel, std::string_view text);

  template <typename... Args>
  static void Debug(std::string_view channel, fmt::format_string<Args...> format, Args&&... args) {
    Format(LogLevel::Debug, channel, format, std::forward<Args>(args)...);
  }
  template <typename... Args>
  static void Info(std::string_view channel, fmt::format_string<Args...> format, Args&&... args) {
    Format(LogLevel::Info, channel, format, std::forward<Args>(args)...);
  }
  template <typename... Args>
  static void Warn(std::string_view channel, fmt::format_string<Args...> format, Args&&... args) {
    Format(LogLevel::Warn, channel, format, std::forward<Args>(args)...);
  }
  template <typename... Args>
  static void Error(std::string_view channel, fmt::format_string<Args...> format, Args&&... args) {
    Format(LogLevel::Error, channel, format, std::forward<Args>(args)...);
  }

  // "debug", "info", "warn" (or "warning"), "error", "off"; nothing for any other text.
  static std::optional<LogLevel> ParseLevel(std::string_view name);
  static std::string_view LevelName(LogLevel level);

 private:
  template <typename... Args>
  static void Format(LogLevel level, std::string_view channel, fmt::format_string<Args...> format, Args&&... args) {
    if (!Enabled(level, channel)) return;
    Write(level, channel, fmt::format(format, std::forward<Args>(args)...));
  }
};

// Collects the lines that pass the thresholds while it lives, instead of the sink before it, and puts
// the previous sink back when it goes.
class LogCapture {
 public:
  struct Entry {
    LogLevel level;
    std::string channel;
    std::string text;
  };

  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<Entry>& Lines() const { return lines_; }
  // Every line as the stderr sink would write it, "channel: text\n" each.
  std::string Text() const;
  bool Contains(std::string_view fragment) const { return Text().find(fragment) != std::string::npos; }
  void Clear() { lines_.clear(); }

 private:
  std::vector<Entry> lines_;
  LogSink previous_;
};

}  // namespace Engine
