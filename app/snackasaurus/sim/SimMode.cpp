#include "app/snackasaurus/sim/SimMode.hpp"

#include <exception>
#include <fstream>
#include <iostream>
#include <vector>

#include "app/snackasaurus/sim/LevelRun.hpp"
#include "app/snackasaurus/sim/ParallelRuns.hpp"
#include "app/snackasaurus/sim/SimContent.hpp"
#include "app/snackasaurus/sim/SimReport.hpp"
#include "app/snackasaurus/sim/SimReportPage.hpp"
#include "engine/log/Log.hpp"
#include "engine/store/Store.hpp"
#include "game/framework/save/TestHooks.hpp"

namespace Sim {

int RunSim(const SimRequest& request, std::ostream& out) {
  SimContent content;
  try {
    content = SimContent::Load();
  } catch (const std::exception& e) {
    Engine::Log::Error("snackasaurus sim", "{}", e.what());
    return 1;
  }
  std::vector<RunTask> tasks;
  std::vector<LevelStats> levels;
  for (int level = request.firstLevel; level <= request.lastLevel; ++level) {
    LevelStats stats;
    stats.level = level;
    levels.push_back(stats);
    for (int run = 0; run < request.runs; ++run)
      tasks.push_back({level, request.seed + static_cast<std::uint32_t>(run)});
  }
  auto onResult = [&](std::size_t index, const RunResult& result) {
    LevelStats& stats = levels[static_cast<std::size_t>(tasks[index].levelNumber - request.firstLevel)];
    stats.Add(result);
    if (stats.runs == request.runs) out << FormatLevelLine(stats) << std::endl;
  };
  RunsCost cost;
  std::string why;
  const int jobs = request.jobs > 0 ? request.jobs : AvailableCores();
  const bool played = PlayRuns(content, tasks, jobs, onResult, cost, why);
  // The runs' in-memory saves go with them; nothing is left for the app to flush.
  SaveSystem::Internal::ResetForTests();
  Engine::Store::SetDefault(Engine::Store::OpenInMemory());
  if (!played) {
    Engine::Log::Error("snackasaurus sim", "{}", why);
    return 1;
  }
  out << FormatSummaryLine(levels, request.seed, cost.cpuSeconds, cost.wallSeconds) << std::endl;
  if (!request.reportPath.empty()) {
    std::ofstream page(request.reportPath, std::ios::binary | std::ios::trunc);
    page << ReportPage(levels, request.seed);
    page.close();
    if (!page) {
      Engine::Log::Error("snackasaurus sim", "cannot write the report to {}", request.reportPath);
      return 1;
    }
  }
  return 0;
}

}  // namespace Sim
