#include "app/snackasaurus/sim/SimReport.hpp"

#include <cstdio>

namespace Sim {

namespace {
std::string Printf(const char* format, auto... args) {
  char buffer[512];
  std::snprintf(buffer, sizeof buffer, format, args...);
  return buffer;
}
}  // namespace

void LevelStats::Add(const RunResult& run) {
  runs += 1;
  simulatedSeconds += run.simulatedSeconds;
  if (!run.won) return;
  wins += 1;
  wonShots += run.shots;
  wonSeconds += run.playSeconds;
  wonScore += run.score;
}

int LevelStats::WinPercent() const { return runs > 0 ? (wins * 100) / runs : 0; }

std::string FormatLevelLine(const LevelStats& s) {
  std::string line = Printf("level %-3d win %3d%%", s.level, s.WinPercent());
  if (s.wins == 0) return line + "  shots     -  time      - s  score     -";
  const double n = s.wins;
  return line + Printf("  shots %5.1f  time %6.1f s  score %5.0f", s.wonShots / n, s.wonSeconds / n, s.wonScore / n);
}

std::string FormatSummaryLine(const std::vector<LevelStats>& levels, std::uint32_t seed, double cpuSeconds,
                              double wallSeconds) {
  int runs = 0, wins = 0;
  double simulated = 0.0;
  const LevelStats* worst = nullptr;
  for (const LevelStats& s : levels) {
    runs += s.runs;
    wins += s.wins;
    simulated += s.simulatedSeconds;
    if (!worst || s.WinPercent() < worst->WinPercent()) worst = &s;
  }
  const int first = levels.empty() ? 0 : levels.front().level, last = levels.empty() ? 0 : levels.back().level;
  std::string line = Printf("summary  levels %d-%d  runs %d  seed %u  win %d%%", first, last, runs, seed,
                            runs ? wins * 100 / runs : 0);
  if (worst) line += Printf("  worst level %d (%d%%)", worst->level, worst->WinPercent());
  line += Printf("  game %.1f s  (shots, time, score: means over won runs)", simulated);
  line += Printf("  cpu %.2f s  game-s per cpu-s %.0f  wall %.2f s", cpuSeconds,
                 cpuSeconds > 0.0 ? simulated / cpuSeconds : 0.0, wallSeconds);
  return line;
}

TargetBand TargetBandOf(int level) { return level <= TeachingLevels ? TargetBand{90, 100} : TargetBand{60, 85}; }

std::vector<int> LevelsBelow(const std::vector<LevelStats>& levels, int percent) {
  std::vector<int> below;
  for (const LevelStats& s : levels)
    if (s.WinPercent() < percent) below.push_back(s.level);
  return below;
}

}  // namespace Sim
