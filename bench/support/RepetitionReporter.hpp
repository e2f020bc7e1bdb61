#pragma once
// A console reporter that keeps what each benchmark measured in every repetition, leaving out the
// summary rows (mean, median, stddev, cv) that --benchmark_repetitions adds under the same name: a
// ratio must come from measured runs, never from a spread.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Bench {

// The console options the library's own reporter would take from --benchmark_color and
// --benchmark_counters_tabular. A reporter handed to RunSpecifiedBenchmarks keeps the options it was
// made with, so they are read here, before benchmark::Initialize takes the flags out of argv.
inline benchmark::ConsoleReporter::OutputOptions ConsoleOptions(int argc, char** argv) {
  auto flag = [&](std::string_view name, std::string_view fallback) {
    std::string_view value = fallback;
    for (int i = 1; i < argc; ++i) {
      const std::string_view arg = argv[i];
      if (arg.size() > name.size() + 2 && arg.substr(0, 2) == "--" && arg.substr(2, name.size()) == name &&
          arg[name.size() + 2] == '=')
        value = arg.substr(name.size() + 3);
      else if (arg.size() == name.size() + 2 && arg.substr(0, 2) == "--" && arg.substr(2) == name)
        value = "true";  // a bare boolean flag
    }
    return std::string(value);
  };
  auto truthy = [](const std::string& v) { return v == "true" || v == "yes" || v == "1" || v == "t" || v == "y"; };
  const std::string color = flag("benchmark_color", "auto");
  bool useColor = truthy(color);
  if (color == "auto") {
    const char* term = std::getenv("TERM");
    useColor = isatty(STDOUT_FILENO) && term && std::strcmp(term, "dumb") != 0;
  }
  int options = benchmark::ConsoleReporter::OO_None;
  if (useColor) options |= benchmark::ConsoleReporter::OO_Color;
  if (truthy(flag("benchmark_counters_tabular", "false"))) options |= benchmark::ConsoleReporter::OO_Tabular;
  return static_cast<benchmark::ConsoleReporter::OutputOptions>(options);
}

class RepetitionReporter : public benchmark::ConsoleReporter {
 public:
  explicit RepetitionReporter(OutputOptions options = OO_Defaults) : ConsoleReporter(options) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type != Run::RT_Iteration || run.error_occurred) continue;
      const std::string& name = run.run_name.function_name;
      const double perSecond = benchmark::GetTimeUnitMultiplier(run.time_unit);
      seconds_[name].push_back(run.GetAdjustedRealTime() / perSecond);
      cpuSeconds_[name].push_back(run.GetAdjustedCPUTime() / perSecond);
      for (const auto& [counter, value] : run.counters) counters_[name + "/" + counter].push_back(value.value);
    }
    ConsoleReporter::ReportRuns(runs);
  }

  // Real time per iteration of each repetition, in the order run; empty when it did not run.
  std::vector<double> Seconds(const std::string& benchmark) const { return Find(seconds_, benchmark); }
  // CPU time per iteration of each repetition (of the benchmark's thread).
  std::vector<double> CpuSeconds(const std::string& benchmark) const { return Find(cpuSeconds_, benchmark); }
  // A counter ("Name/counter") of each repetition.
  std::vector<double> Counter(const std::string& name) const { return Find(counters_, name); }

 private:
  static std::vector<double> Find(const std::map<std::string, std::vector<double>>& from, const std::string& key) {
    const auto found = from.find(key);
    return found == from.end() ? std::vector<double>{} : found->second;
  }
  std::map<std::string, std::vector<double>> seconds_;
  std::map<std::string, std::vector<double>> cpuSeconds_;
  std::map<std::string, std::vector<double>> counters_;
};

struct Spread {
  double min = 0.0, median = 0.0, max = 0.0;
  int count = 0;
};

inline Spread SpreadOf(std::vector<double> values) {
  Spread s;
  if (values.empty()) return s;
  std::sort(values.begin(), values.end());
  s.count = static_cast<int>(values.size());
  s.min = values.front();
  s.max = values.back();
  const std::size_t mid = values.size() / 2;
  s.median = values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2.0;
  return s;
}

// Repetition i of the numerator over repetition i of the denominator (the two ran the same number
// of times, one benchmark after the other).
inline std::vector<double> PairedRatios(const std::vector<double>& numerator, const std::vector<double>& denominator) {
  std::vector<double> ratios;
  for (std::size_t i = 0; i < std::min(numerator.size(), denominator.size()); ++i)
    if (denominator[i] > 0.0) ratios.push_back(numerator[i] / denominator[i]);
  return ratios;
}

// "2.41" for one repetition, "2.41 (min 2.30, median 2.41, max 2.58 over 5 repetitions)" for more.
inline std::string Describe(const Spread& s) {
  char text[160];
  if (s.count <= 1)
    std::snprintf(text, sizeof text, "%.2f", s.median);
  else
    std::snprintf(text, sizeof text, "%.2f (min %.2f, median %.2f, max %.2f over %d repetitions)", s.median, s.min,
                  s.median, s.max, s.count);
  return text;
}

}  // namespace Bench
