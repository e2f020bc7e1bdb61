#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Math.hpp"

namespace App {

// One step of a screenshot's pointer script. Points are window pixels of the 540 × 960 portrait
// window with the origin at the top-left, as a person reads a picture of it.
struct ScriptStep {
  enum class Kind {
    Down,    // the pointer goes down at `point` (one frame)
    Move,    // the held or hovering pointer slides to `point` over `frames` frames
    Up,      // the pointer lifts at `point` (one frame)
    Tap,     // down and up at `point` (two frames)
    Frames,  // `frames` frames with the pointer as it is
    Shot,    // writes the frame so far to `path` (no frame; before any frame, it plays the first one)
    Press,   // presses the centre of the UI object `name` (two frames); fails unless it is pressable
    Expect,  // fails unless the UI object `name` is shown (no frame)
  };
  Kind kind = Kind::Frames;
  Engine::Vector2 point{0.0f};
  int frames = 1;
  std::string path;
  std::string name;  // an object's name or a path of names, "HomePanel/PlayButton" (see UiLookup.hpp)
};

// The window size script points are given in.
inline constexpr float ScriptWidth = 540.0f;
inline constexpr float ScriptHeight = 960.0f;

// Reads steps separated by ';' or new lines:
//   down X Y | up X Y | tap X Y | move X Y [FRAMES] | frames N | shot FILE.png | press NAME | expect NAME
// A point must lie inside the window, and the whole script runs at most MaxScriptFrames frames. On a
// bad script returns nothing and says which step (or what of the whole) is wrong.
std::optional<std::vector<ScriptStep>> ParsePointerScript(const std::string& text, std::string& error);

// A script point in the engine's screen pixels (origin bottom-left, y up) on a screen of this size.
Engine::Vector2 ScriptPointToScreen(Engine::Vector2 point, int screenWidth, int screenHeight);

// The most frames a script may run in all (also the most one step may run).
inline constexpr int MaxScriptFrames = 1'000'000;

// Frames the steps run, in all (at most the largest int).
int ScriptFrameCount(const std::vector<ScriptStep>& steps);

}  // namespace App
