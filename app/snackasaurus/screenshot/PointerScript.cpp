#include "app/snackasaurus/screenshot/PointerScript.hpp"

#include <algorithm>
#include <charconv>
#include <limits>
#include <sstream>

namespace App {

namespace {

std::vector<std::string> Words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

bool Number(const std::string& text, float lo, float hi, float& out) {
  float v = 0.0f;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, v);
  if (ec != std::errc() || ptr != end || !(v >= lo && v <= hi)) return false;
  out = v;
  return true;
}

bool Count(const std::string& text, int& out) {
  int v = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, v);
  if (ec != std::errc() || ptr != end || v < 1 || v > MaxScriptFrames) return false;
  out = v;
  return true;
}

// Reads one step; an empty error means it was fine.
std::optional<ScriptStep> Step(const std::vector<std::string>& w, std::string& error) {
  using Kind = ScriptStep::Kind;
  ScriptStep step;
  const std::string& verb = w[0];
  auto point = [&](std::size_t at) {
    if (w.size() <= at + 1 || !Number(w[at], 0.0f, ScriptWidth, step.point.x) ||
        !Number(w[at + 1], 0.0f, ScriptHeight, step.point.y)) {
      error = "'" + verb + "' needs a point X Y inside the 540 x 960 window";
      return false;
    }
    return true;
  };
  if (verb == "down" || verb == "up" || verb == "tap") {
    step.kind = verb == "down" ? Kind::Down : verb == "up" ? Kind::Up : Kind::Tap;
    if (!point(1)) return std::nullopt;
    if (w.size() != 3) {
      error = "'" + verb + "' takes only a point";
      return std::nullopt;
    }
    step.frames = step.kind == Kind::Tap ? 2 : 1;
  } else if (verb == "move") {
    step.kind = Kind::Move;
    if (!point(1)) return std::nullopt;
    if (w.size() > 4 || (w.size() == 4 && !Count(w[3], step.frames))) {
      error = "'move' takes a point and, optionally, a number of frames of at least 1";
      return std::nullopt;
    }
  } else if (verb == "frames") {
    step.kind = Kind::Frames;
    if (w.size() != 2 || !Count(w[1], step.frames)) {
      error = "'frames' takes a number of frames of at least 1";
      return std::nullopt;
    }
  } else if (verb == "shot") {
    step.kind = Kind::Shot;
    if (w.size() != 2) {
      error = "'shot' takes a file name (without spaces)";
      return std::nullopt;
    }
    step.path = w[1];
    step.frames = 0;
  } else if (verb == "press" || verb == "expect") {
    step.kind = verb == "press" ? Kind::Press : Kind::Expect;
    if (w.size() < 2) {
      error = "'" + verb + "' takes the name of a UI object, such as PlayButton or HomePanel/PlayButton";
      return std::nullopt;
    }
    // Object names may hold blanks: the rest of the step is the name.
    for (std::size_t i = 1; i < w.size(); ++i) step.name += (i > 1 ? " " : "") + w[i];
    step.frames = step.kind == Kind::Press ? 2 : 0;
  } else {
    error = "unknown step '" + verb + "' (steps: down, up, tap, move, frames, shot, press, expect)";
    return std::nullopt;
  }
  return step;
}

}  // namespace

std::optional<std::vector<ScriptStep>> ParsePointerScript(const std::string& text, std::string& error) {
  std::vector<ScriptStep> steps;
  std::string part;
  int index = 0;
  auto take = [&](const std::string& raw) {
    const std::vector<std::string> words = Words(raw);
    if (words.empty()) return true;
    ++index;
    std::string why;
    std::optional<ScriptStep> step = Step(words, why);
    if (!step) {
      error = "script step " + std::to_string(index) + " ('" + raw + "'): " + why;
      return false;
    }
    steps.push_back(*step);
    return true;
  };
  for (char c : text) {
    if (c == ';' || c == '\n') {
      if (!take(part)) return std::nullopt;
      part.clear();
    } else {
      part += c;
    }
  }
  if (!take(part)) return std::nullopt;
  // Each step is bounded, but thousands of long ones would wrap the frame count round.
  long long total = 0;
  for (const ScriptStep& step : steps) total += step.frames;
  if (total > MaxScriptFrames) {
    error = "the script runs " + std::to_string(total) + " frames in all; at most " + std::to_string(MaxScriptFrames);
    return std::nullopt;
  }
  return steps;
}

Engine::Vector2 ScriptPointToScreen(Engine::Vector2 point, int screenWidth, int screenHeight) {
  const float sx = static_cast<float>(screenWidth) / ScriptWidth;
  const float sy = static_cast<float>(screenHeight) / ScriptHeight;
  return {point.x * sx, (ScriptHeight - point.y) * sy};
}

int ScriptFrameCount(const std::vector<ScriptStep>& steps) {
  long long frames = 0;
  for (const ScriptStep& s : steps) frames += s.frames;
  return static_cast<int>(std::min<long long>(frames, std::numeric_limits<int>::max()));
}

}  // namespace App
