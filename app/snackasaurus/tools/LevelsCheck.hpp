#pragma once
#include <filesystem>
#include <ostream>

namespace App {

// `snackasaurus levels check [DIR]`: checks every level file in DIR (default: the game's levels
// folder) and prints every problem found, one a line, then how many there were. Returns 0 when the
// folder would load, 1 otherwise.
int CheckLevels(const std::filesystem::path& folder, std::ostream& out);

// The shipped levels folder: below the data folder the game reads.
std::filesystem::path DefaultLevelsFolder();

}  // namespace App
