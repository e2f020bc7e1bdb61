#pragma once
#include "app/snackasaurus/Options.hpp"

namespace App {

// Sets up the platform (seed, content folder, store, savable sets) and runs the chosen mode.
int Run(const Options& options);

}  // namespace App
