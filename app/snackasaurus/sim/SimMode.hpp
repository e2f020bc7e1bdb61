#pragma once
#include <cstdint>
#include <ostream>
#include <string>

namespace Sim {

// Every shipped level must be won at least this often by the auto-player.
inline constexpr int RequiredWinPercent = 60;
// Seed of a sim run without --seed, so that two plain runs agree.
inline constexpr std::uint32_t DefaultSeed = 1;

// What `snackasaurus sim` is asked to do.
struct SimRequest {
  int firstLevel = 1;
  int lastLevel = 40;
  int runs = 20;
  std::uint32_t seed = DefaultSeed;
  int jobs = 0;            // worker processes; 0: one per available core
  std::string reportPath;  // also write the results as one HTML page here
};

// `snackasaurus sim --levels A-B --runs N --seed S [--jobs J] [--report FILE.html]`: plays each level
// N times (run r seeded with S + r) and writes one line per level, in level order, then the summary
// line, to `out`; everything before the summary's "cpu" is the same for any number of jobs. Uses its
// own in-memory saves; the player's saved game is never touched. Returns 0, or 1 (with the reason on
// stderr) when the content cannot be loaded, a worker fails or the report cannot be written.
int RunSim(const SimRequest& request, std::ostream& out);

}  // namespace Sim
