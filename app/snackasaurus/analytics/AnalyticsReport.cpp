#include "app/snackasaurus/analytics/AnalyticsReport.hpp"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <map>
#include <ostream>
#include <set>
#include <sstream>

#include "app/snackasaurus/CommandLine.hpp"
#include "engine/log/Log.hpp"
#include "engine/platform/services/LocalAnalyticsSdk.hpp"
#include "engine/store/Store.hpp"

namespace App {

namespace {

const std::string* Parameter(const Engine::EventLog::Entry& entry, const std::string& name) {
  for (const auto& [key, value] : entry.parameters)
    if (key == name) return &value;
  return nullptr;
}

std::string Text(const Engine::EventLog::Entry& entry, const std::string& name) {
  const std::string* value = Parameter(entry, name);
  return value ? *value : std::string();
}

// A level index as sent (0-based decimal); -1 when it is missing or not a number.
long LevelIndexOf(const Engine::EventLog::Entry& entry) {
  const std::string* value = Parameter(entry, "LevelIndex");
  if (!value || value->empty() || value->size() > 9) return -1;
  long index = 0;
  for (const char c : *value) {
    if (c < '0' || c > '9') return -1;
    index = index * 10 + (c - '0');
  }
  return index;
}

std::string Date(std::int64_t unixMillis) {
  const std::time_t seconds = static_cast<std::time_t>(unixMillis / 1000);
  std::tm local{};
  localtime_r(&seconds, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
  return text;
}

// A value from outside shown on one line of the report: control characters are escaped.
std::string Printable(const std::string& text) {
  std::string out;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7f) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
      out += escaped;
    } else {
      out += c;
    }
  }
  return out.empty() ? "(none)" : out;
}

struct LevelCounts {
  int starts = 0, completed = 0, failed = 0, exited = 0;
};
struct AdvertCounts {
  int lures = 0, requests = 0, watched = 0, skipped = 0, notShown = 0;
};

}  // namespace

std::string FormatAnalyticsReport(const std::vector<Engine::EventLog::Entry>& entries) {
  std::ostringstream out;
  if (entries.empty()) {
    out << "The event log holds no events.\n";
    return out.str();
  }
  std::map<std::string, int> byName;
  std::map<long, LevelCounts> levels;
  std::map<std::string, AdvertCounts> adverts;
  std::set<std::int64_t> sessions;
  int firstDailySessions = 0, longestStreak = -1;
  for (const auto& entry : entries) {
    ++byName[entry.name];
    sessions.insert(entry.session);
    if (entry.name == "LevelStarted") {
      ++levels[LevelIndexOf(entry)].starts;
    } else if (entry.name == "LevelFinished") {
      LevelCounts& level = levels[LevelIndexOf(entry)];
      const std::string result = Text(entry, "LevelResult");
      if (result == "Completed") ++level.completed;
      if (result == "Failed") ++level.failed;
      if (result == "Exited") ++level.exited;
    } else if (entry.name == "AdLureShown") {
      ++adverts[Text(entry, "SourceId")].lures;
    } else if (entry.name == "AdRequested") {
      ++adverts[Text(entry, "SourceId")].requests;
    } else if (entry.name == "AdFinished") {
      AdvertCounts& advert = adverts[Text(entry, "SourceId")];
      const std::string result = Text(entry, "AdResult");
      if (result == "Watched")
        ++advert.watched;
      else if (result == "Skipped")
        ++advert.skipped;
      else
        ++advert.notShown;
    } else if (entry.name == "DailyActivityDetected") {
      if (Text(entry, "IsFirstDailySession") == "true") ++firstDailySessions;
      const std::string count = Text(entry, "ConsecutiveDaysCount");
      if (!count.empty() && count.size() < 9 && std::all_of(count.begin(), count.end(), ::isdigit))
        longestStreak = std::max(longestStreak, std::stoi(count));
    }
  }

  char line[256];
  out << entries.size() << " events in " << sessions.size() << " sessions, from " << Date(entries.front().unixMillis)
      << " to " << Date(entries.back().unixMillis) << "\n";
  if (byName.count("DailyActivityDetected")) {
    out << "first starts of a day: " << firstDailySessions << ", longest run of consecutive days: " << longestStreak + 1
        << "\n";
  }

  out << "\nEvents by name\n";
  std::vector<std::pair<std::string, int>> names(byName.begin(), byName.end());
  std::stable_sort(names.begin(), names.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
  for (const auto& [name, count] : names) {
    std::snprintf(line, sizeof line, "  %-28s %8d\n", Printable(name).c_str(), count);
    out << line;
  }

  out << "\nLevels (number as shown to the player)\n";
  std::snprintf(line, sizeof line, "  %-8s %8s %10s %8s %8s\n", "level", "starts", "completed", "failed", "exited");
  out << line;
  if (levels.empty()) out << "  (no level was started)\n";
  for (const auto& [index, counts] : levels) {
    const std::string level = index < 0 ? "?" : std::to_string(index + 1);
    std::snprintf(line, sizeof line, "  %-8s %8d %10d %8d %8d\n", level.c_str(), counts.starts, counts.completed,
                  counts.failed, counts.exited);
    out << line;
  }

  out << "\nAdverts by placement: lures shown -> requested -> watched\n";
  std::snprintf(line, sizeof line, "  %-22s %6s %9s %8s %8s %10s\n", "placement", "lures", "requests", "watched",
                "skipped", "not shown");
  out << line;
  if (adverts.empty()) out << "  (no advert was offered)\n";
  for (const auto& [source, counts] : adverts) {
    std::snprintf(line, sizeof line, "  %-22s %6d %9d %8d %8d %10d\n", Printable(source).c_str(), counts.lures,
                  counts.requests, counts.watched, counts.skipped, counts.notShown);
    out << line;
  }
  return out.str();
}

void AddAnalyticsCommand(CLI::App& app, Options& o) {
  CLI::App* analytics = app.add_subcommand("analytics", "print what the analytics event log of a saved game holds");
  analytics->set_help_flag("-h,--help", "print this help and exit");
  analytics->add_option("--data-dir", o.dataDir, "folder of the saved game (default: XDG data home/snackasaurus)")
      ->type_name("DIR");
  AddSharedOptions(*analytics, o);
  analytics->callback([&o] { o.mode = Mode::Analytics; });
}

int RunAnalyticsReport(const std::string& dataDir, std::ostream& out) {
  if (!dataDir.empty()) Engine::Store::SetDefaultFolder(dataDir);
  const std::filesystem::path file = Engine::Analytics::LocalAnalyticsSdk::LogFileBeside(Engine::Store::DefaultFile());
  std::string why;
  const auto log = Engine::EventLog::OpenForReading(file, why);
  if (!log) {
    Engine::Log::Error("snackasaurus", "{}", why);
    return 1;
  }
  out << "analytics: " << file.string() << "\n" << FormatAnalyticsReport(log->ReadAll());
  return 0;
}

}  // namespace App
