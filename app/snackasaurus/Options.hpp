#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace App {

// What the executable does; a subcommand (`snackasaurus sim`) is a mode of its own.
enum class Mode { Window, Headless, Screenshot, Sim, Analytics, Icon, LevelsCheck, SaveShow, SaveSet };

// The command line of the snackasaurus executable, as read by ParseCommandLine.
struct Options {
  Mode mode = Mode::Window;
  int frames = -1;                       // --frames N: run N frames, then stop (-1: until closed)
  std::optional<std::uint32_t> seed;     // --seed N: reproducible runs
  std::string dataDir;                   // --data-dir DIR: where the store lives
  std::string contentDir;                // --content-dir DIR: the game's data/ folder
  std::string language;                  // --language NAME: overrides the device language
  std::string screenshotPath;            // --screenshot FILE.png
  std::string script;                    // --script STEPS: pointer steps for screenshots
  std::string sceneMode = "game";        // --mode NAME: the table ("game") or the template's buttons ("template")
  std::string logLevel;                  // --log-level LEVEL: empty keeps the mode's default
  std::vector<std::string> logChannels;  // --log CHANNEL: that channel's debug lines too (e.g. haptics)
  int width = 0;                         // --size WIDTHxHEIGHT: the window's or the picture's pixels
  int height = 0;                        //   (0: the mode's own, a 540 x 960 portrait phone)
  int notchTop = 0;                      // --notch TOP[,BOTTOM]: a simulated notch and home bar, pixels
  int notchBottom = 0;
  std::string deepLink;  // --deep-link URL: the link the game was opened with
  // sim: snackasaurus sim --levels A-B --runs N --seed S
  int firstLevel = 1;
  int lastLevel = 40;
  int runs = 20;
  int jobs = 0;            // --jobs N: worker processes (0: one per core)
  std::string reportPath;  // --report FILE.html
  // icon: snackasaurus icon FILE.png --size N
  std::string iconPath;
  int iconSize = 256;
  // levels check [DIR]: the folder to check (empty: the game's levels folder)
  std::string levelsDir;
  // save set KEY VALUE
  std::string saveKey, saveValue;
};

// The outcome of reading a command line: either options to run with, or a text to print and an exit
// status (--help and --version: 0 on stdout; a bad command line: 2 on stderr, with the usage).
struct CommandLine {
  std::optional<Options> options;
  int exitCode = 0;
  std::string out;
  std::string err;
};

CommandLine ParseCommandLine(const std::vector<std::string>& args);

// The same for tests: the options, or nothing with `error` saying what is wrong (help and version
// count as "nothing to run" and leave `error` empty).
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error);

// The top-level help text.
std::string UsageText();

}  // namespace App
