#include "app/snackasaurus/Options.hpp"

#include <charconv>

namespace App {

namespace {

bool ParseInt(const std::string& text, long long lo, long long hi, long long& out) {
  long long v = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, v);
  if (ec != std::errc() || ptr != end || v < lo || v > hi) return false;
  out = v;
  return true;
}

}  // namespace

const char* UsageText() {
  return "usage: snackasaurus [options]\n"
         "       snackasaurus sim [--levels A-B] [--runs N] [--seed S] [--jobs N] [--report FILE.html]\n"
         "options:\n"
         "  --headless            run the scene without a window at a fixed time step\n"
         "  --frames N            stop after N frames\n"
         "  --seed N              seed the shared random generator (reproducible runs)\n"
         "  --data-dir DIR        folder of the saved game (default: XDG data home/snackasaurus)\n"
         "  --content-dir DIR     folder of the game's content (levels, texts)\n"
         "  --language NAME       play in this language (English, German, ...)\n"
         "  --screenshot FILE     render the frames offscreen and write the last one as PNG\n"
         "  --script STEPS        pointer steps for --screenshot, e.g. 'tap 270 740; frames 60; down 270 760;\n"
         "                        move 200 760 10; up 200 760' (points of the 540 x 960 picture from its\n"
         "                        top-left; steps: down, up, tap, move X Y [FRAMES], frames N, shot FILE,\n"
         "                        press NAME, expect NAME for UI objects by name, e.g. 'press PlayButton').\n"
         "                        --frames counts the script's frames too (default: the script, at least 60)\n"
         "  --help                this text\n";
}

std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error) {
  Options o;
  size_t i = 0;
  if (!args.empty() && args[0] == "sim") {
    o.mode = Mode::Sim;
    i = 1;
  }
  auto value = [&](const std::string& flag) -> const std::string* {
    if (i + 1 >= args.size()) {
      error = flag + " needs a value";
      return nullptr;
    }
    return &args[++i];
  };
  for (; i < args.size(); ++i) {
    const std::string& a = args[i];
    long long n = 0;
    if (a == "--help" || a == "-h") {
      o.mode = Mode::Help;
      return o;
    } else if (a == "--headless") {
      if (o.mode != Mode::Sim) o.mode = Mode::Headless;
    } else if (a == "--frames") {
      const std::string* v = value(a);
      if (!v) return std::nullopt;
      if (!ParseInt(*v, 0, 1'000'000'000, n)) {
        error = "--frames takes a whole number of frames, not '" + *v + "'";
        return std::nullopt;
      }
      o.frames = static_cast<int>(n);
    } else if (a == "--seed") {
      const std::string* v = value(a);
      if (!v) return std::nullopt;
      if (!ParseInt(*v, 0, 4294967295LL, n)) {
        error = "--seed takes a number from 0 to 4294967295, not '" + *v + "'";
        return std::nullopt;
      }
      o.seed = static_cast<std::uint32_t>(n);
    } else if (a == "--data-dir") {
      const std::string* v = value(a);
      if (!v) return std::nullopt;
      o.dataDir = *v;
    } else if (a == "--content-dir") {
      const std::string* v = value(a);
      if (!v) return std::nullopt;
      o.contentDir = *v;
    } else if (a == "--language") {
      const std::string* v = value(a);
      if (!v) return std::nullopt;
      o.language = *v;
    } else if (a == "--screenshot") {
      const std::string* v = value(a);
      if (!v) return std::nullopt;
      o.screenshotPath = *v;
      o.mode = Mode::Screenshot;
    } else if (a == "--script") {
      const std::string* v = value(a);
      if (!v) return std::nullopt;
      o.script = *v;
    } else if (o.mode == Mode::Sim && a == "--levels") {
      const std::string* v = value(a);
      if (!v) return std::nullopt;
      const auto dash = v->find('-');
      long long lo = 0, hi = 0;
      const bool ok = dash == std::string::npos
                          ? ParseInt(*v, 1, 100000, lo) && (hi = lo, true)
                          : ParseInt(v->substr(0, dash), 1, 100000, lo) && ParseInt(v->substr(dash + 1), 1, 100000, hi);
      if (!ok || hi < lo) {
        error = "--levels takes a range of level numbers like 1-40, not '" + *v + "'";
        return std::nullopt;
      }
      o.firstLevel = static_cast<int>(lo);
      o.lastLevel = static_cast<int>(hi);
    } else if (o.mode == Mode::Sim && a == "--jobs") {
      const std::string* v = value(a);
      if (!v) return std::nullopt;
      if (!ParseInt(*v, 1, 1024, n)) {
        error = "--jobs takes a positive whole number, not '" + *v + "'";
        return std::nullopt;
      }
      o.jobs = static_cast<int>(n);
    } else if (o.mode == Mode::Sim && a == "--report") {
      const std::string* v = value(a);
      if (!v) return std::nullopt;
      o.reportPath = *v;
    } else if (o.mode == Mode::Sim && a == "--runs") {
      const std::string* v = value(a);
      if (!v) return std::nullopt;
      if (!ParseInt(*v, 1, 100000, n)) {
        error = "--runs takes a positive whole number, not '" + *v + "'";
        return std::nullopt;
      }
      o.runs = static_cast<int>(n);
    } else {
      error = "unknown option '" + a + "'";
      return std::nullopt;
    }
  }
  if (!o.script.empty() && o.mode != Mode::Screenshot) {
    error = "--script plays in a screenshot run: add --screenshot FILE.png";
    return std::nullopt;
  }
  return o;
}

}  // namespace App
