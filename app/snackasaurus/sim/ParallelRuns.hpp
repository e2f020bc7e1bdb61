#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/snackasaurus/sim/LevelRun.hpp"

namespace Sim {

struct RunTask {
  int levelNumber = 1;
  std::uint32_t seed = 0;
};

// What playing a list of runs cost, beyond their results.
struct RunsCost {
  double cpuSeconds = 0.0;  // this process and its workers
  double wallSeconds = 0.0;
};

// Plays every task, on `jobs` processes. The game keeps its state process-wide (the bus, the saves,
// the shared generator), so workers are forked processes rather than threads; every run starts from
// the same fresh state, which makes a run's result depend only on its level and seed, whichever
// worker played it. `onResult` hears each result in task order, as soon as it and all before it are
// in. With one job the runs are played here, one after another. False, with the reason, when a
// worker could not be started or did not finish (the results heard so far stay valid).
bool PlayRuns(const SimContent& content, const std::vector<RunTask>& tasks, int jobs,
              const std::function<void(std::size_t index, const RunResult& result)>& onResult, RunsCost& cost,
              std::string& why);

// The processor cores this process may run on: the default number of jobs.
int AvailableCores();

}  // namespace Sim
