#pragma once
#include <cstdint>

#include "app/snackasaurus/sim/SimContent.hpp"

namespace Sim {

// The limits of one run: past them a run that has not been won counts as not won.
struct RunLimits {
  int maxLaunches = 300;
  double maxPlaySeconds = 15.0 * 60.0;  // game time from the play request
  // After the last allowed launch the table still gets this long to make the target.
  double lastLaunchGraceSeconds = 10.0;
  // Frame time: a phone drawing 30 frames a second. Physics still steps every 0.02 s of game time
  // (one or two steps a frame), so only the per-frame hooks run less often than at 60: a simulated
  // second costs half the frames, and gameplay timing (routines, merges, contacts) stays the same.
  float frameSeconds = 1.0f / 30.0f;
  // Folds every rigid body's pose into RunResult::poseHash after every frame of play.
  bool hashPoses = false;
  // Also runs the work whose only effect is on what a screen would show (labels fading while food
  // passes behind them). Off, a run plays exactly the same, only for less CPU.
  bool screenOnlyWork = false;
};

// How one run of one level went.
struct RunResult {
  bool won = false;
  bool lost = false;              // the game declared the loss (shots used up)
  int shots = 0;                  // launches (StopDrag records)
  double playSeconds = 0.0;       // game time from the play request to the win, or to the end of the run
  int score = 0;                  // the level's total score when the run ended
  double simulatedSeconds = 0.0;  // all game time the run simulated, spawning included
  // With RunLimits::hashPoses: a hash of the bit patterns of every body's position and rotation,
  // frame by frame, and how many poses went into it. Equal runs give equal hashes.
  std::uint64_t poseHash = 0;
  long posesHashed = 0;
};

// Plays level `levelNumber` (1-based) once: the whole game headless, in a fresh in-memory save (policy
// accepted, saved level index levelNumber − 1) with the shared generator seeded with `seed`. Once the
// table is laid out the home panel's play button is tapped (without a home panel the request its
// button makes is published), and the auto-player launches until the level is won, lost or past the
// limits. The run ends at LevelWin or LevelLoss, before the summary.
RunResult PlayLevel(const SimContent& content, int levelNumber, std::uint32_t seed, const RunLimits& limits = {});

}  // namespace Sim
