#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace App {

enum class Mode { Window, Headless, Screenshot, Sim, Help };

// The command line of the snackasaurus executable.
struct Options {
  Mode mode = Mode::Window;
  int frames = -1;                      // --frames N: run N frames, then stop (-1: until closed)
  std::optional<std::uint32_t> seed;    // --seed N: reproducible runs
  std::string dataDir;                  // --data-dir DIR: where the store lives
  std::string contentDir;               // --content-dir DIR: the game's data/ folder
  std::string language;                 // --language NAME: overrides the device language
  std::string screenshotPath;           // --screenshot FILE.png
  std::string script;                   // --script STEPS: pointer steps for screenshots
  // sim: snackasaurus sim --levels A-B --runs N --seed S
  int firstLevel = 1;
  int lastLevel = 40;
  int runs = 20;
  int jobs = 0;            // --jobs N: worker processes (0: one per core)
  std::string reportPath;  // --report FILE.html
};

// Parses argv; on a bad command line returns nothing and fills `error` with what is wrong.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error);
const char* UsageText();

}  // namespace App
