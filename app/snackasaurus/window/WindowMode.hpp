#pragma once
#include "app/snackasaurus/Options.hpp"

namespace App {

// The game in a 540 × 960 portrait window (resizable), played with the mouse. Esc is the phone's
// back key. Losing focus saves the store, silences the sound and holds the game until focus returns;
// closing the window saves the store. With --frames N it closes itself after N frames (tests,
// measurements). Without a display it says how to get one and returns 1.
int RunWindow(const Options& options);

}  // namespace App
