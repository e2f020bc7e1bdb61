#include "app/snackasaurus/sim/SimMode.hpp"

#include <ctime>
#include <exception>
#include <iostream>
#include <vector>

#include "app/snackasaurus/sim/LevelRun.hpp"
#include "app/snackasaurus/sim/SimContent.hpp"
#include "app/snackasaurus/sim/SimReport.hpp"
#include "engine/store/Store.hpp"
#include "game/framework/save/TestHooks.hpp"

namespace Sim {

int RunSim(const App::Options& options, std::ostream& out) {
  const std::clock_t cpuStart = std::clock();
  SimContent content;
  try {
    content = SimContent::Load();
  } catch (const std::exception& e) {
    std::cerr << "snackasaurus sim: " << e.what() << '\n';
    return 1;
  }
  const std::uint32_t seed = options.seed.value_or(DefaultSeed);
  std::vector<LevelStats> levels;
  for (int level = options.firstLevel; level <= options.lastLevel; ++level) {
    LevelStats stats;
    stats.level = level;
    for (int run = 0; run < options.runs; ++run)
      stats.Add(PlayLevel(content, level, seed + static_cast<std::uint32_t>(run)));
    levels.push_back(stats);
    out << FormatLevelLine(stats) << std::endl;
  }
  const double cpuSeconds = static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC;
  out << FormatSummaryLine(levels, seed, cpuSeconds) << std::endl;
  // The runs' in-memory saves go with them; nothing is left for the app to flush.
  SaveSystem::Internal::ResetForTests();
  Engine::Store::SetDefault(Engine::Store::OpenInMemory());
  return 0;
}

}  // namespace Sim
