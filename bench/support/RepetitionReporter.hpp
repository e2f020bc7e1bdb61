#pragma once
// A console reporter that keeps what each benchmark measured in every repetition, leaving out the
// summary rows (mean, median, stddev, cv) that --benchmark_repetitions adds under the same name: a
// ratio must come from measured runs, never from a spread.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace Bench {

class RepetitionReporter : public benchmark::ConsoleReporter {
 public:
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
