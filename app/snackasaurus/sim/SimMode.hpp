#pragma once
#include <cstdint>
#include <ostream>

#include "app/snackasaurus/Options.hpp"

namespace Sim {

// Every shipped level must be won at least this often by the auto-player.
inline constexpr int RequiredWinPercent = 60;
// Seed of a sim run without --seed, so that two plain runs agree.
inline constexpr std::uint32_t DefaultSeed = 1;

// `snackasaurus sim --levels A-B --runs N --seed S`: plays each level N times (run r seeded with
// S + r) and writes one line per level, then the summary line, to `out`. Uses its own in-memory
// saves; the player's saved game is never touched. Returns 0, or 1 (with the reason on stderr) when
// the content cannot be loaded.
int RunSim(const App::Options& options, std::ostream& out);

}  // namespace Sim
