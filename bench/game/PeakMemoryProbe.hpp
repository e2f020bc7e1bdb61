#pragma once
#include <string>
#include <vector>

namespace Bench {

// Runs programs and reports their peak resident memory (ru_maxrss).
//
// Linux carries a process's peak over into the programs it starts: fork copies the resident pages
// and exec keeps the old peak, so a program started from a benchmark that has grown big would report
// at least the benchmark's size. The probe therefore forks a small helper first thing in main, while
// the benchmark is small, and starts every measured program from that helper.
class PeakMemoryProbe {
 public:
  // Forks the helper; call before anything else in main.
  static void Start();
  // Runs `program` with `args` (its standard output discarded), waits for it, and returns its peak
  // resident memory in MB. Throws std::runtime_error when it cannot run or does not exit with 0.
  static double PeakMegabytes(const std::string& program, const std::vector<std::string>& args);
  // Ends the helper.
  static void Stop();
};

}  // namespace Bench
