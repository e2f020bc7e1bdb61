#pragma once
#include "app/snackasaurus/Options.hpp"

namespace App {

// snackasaurus --screenshot FILE.png --frames N [--script STEPS]: plays the script offscreen (no
// display needed), runs on until N frames have passed, and writes the last frame as PNG. Returns the
// process's exit code; says what went wrong on the error output.
int RunScreenshot(const Options& options);

}  // namespace App
