#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "app/snackasaurus/sim/LevelRun.hpp"

namespace Sim {

// The runs of one level, summed.
struct LevelStats {
  int level = 0;  // 1-based
  int runs = 0;
  int wins = 0;
  // Over won runs only: what winning the level took.
  double wonShots = 0.0, wonSeconds = 0.0, wonScore = 0.0;
  double simulatedSeconds = 0.0;

  void Add(const RunResult& run);
  // Whole percent of runs won, rounded down so that 59.9 % never reads as 60 %.
  int WinPercent() const;
};

// "level 7   win  85%  shots  11.2  time   34.5 s  score   420": shots, time and score are means over
// the won runs ("-" when no run was won).
std::string FormatLevelLine(const LevelStats& stats);

// The summary line: levels, runs, the seed, overall win rate, the worst level, the game time
// simulated, the CPU time it took and their ratio, and the wall-clock time. Everything before "cpu"
// is reproducible from the seed.
std::string FormatSummaryLine(const std::vector<LevelStats>& levels, std::uint32_t seed, double cpuSeconds,
                              double wallSeconds);

// The share of runs a level should be won in: the first levels teach and are nearly always won,
// the later ones challenge without frustrating.
struct TargetBand {
  int minPercent = 0, maxPercent = 100;
  bool Contains(int percent) const { return percent >= minPercent && percent <= maxPercent; }
};
inline constexpr int TeachingLevels = 10;
TargetBand TargetBandOf(int level);

// Levels won in fewer than `percent` % of their runs.
std::vector<int> LevelsBelow(const std::vector<LevelStats>& levels, int percent);

}  // namespace Sim
