#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "app/snackasaurus/sim/SimReport.hpp"

namespace Sim {

// The results of a sim as one self-contained HTML page (styles and the chart inline, no scripts, no
// fonts or pictures fetched): the difficulty curve of win rates across the levels drawn as SVG over
// each level's target band, and a table of win rate, shots, time and score per level with the levels
// outside their band marked.
std::string ReportPage(const std::vector<LevelStats>& levels, std::uint32_t seed);

}  // namespace Sim
