#pragma once
#include <string>

namespace App {

// `snackasaurus icon FILE.png [--size N]`: the default dinosaur photographed off screen on a
// transparent square, for the desktop file's icon. 0 when written, 1 when it could not be drawn or
// written (with the reason in the log).
int RunIcon(const std::string& path, int size);

}  // namespace App
