#include "app/snackasaurus/Options.hpp"

#include <charconv>
#include <memory>

#include "app/snackasaurus/CommandLine.hpp"
#include "engine/log/Log.hpp"
#include "game/framework/Version.hpp"

namespace App {

namespace {

bool ParseInt(std::string_view text, long long lo, long long hi, long long& out) {
  long long v = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, v);
  if (ec != std::errc() || ptr != end || v < lo || v > hi) return false;
  out = v;
  return true;
}

// A whole number in [lo, hi], with a message that repeats the text it could not use.
CLI::Validator WholeNumber(long long lo, long long hi, const std::string& what) {
  return CLI::Validator(
      [lo, hi, what](std::string& text) -> std::string {
        long long n = 0;
        if (ParseInt(text, lo, hi, n)) return {};
        return "takes " + what + ", not '" + text + "'";
      },
      "");
}

// Game-mode flags that only decide the mode once everything is read.
struct GameFlags {
  bool headless = false;
  bool version = false;
};

std::unique_ptr<CLI::App> MakeApp(Options& options, GameFlags& flags) {
  auto app = std::make_unique<CLI::App>("Snackasaurus: slide food, merge it, feed the dinosaur.", "snackasaurus");
  app->set_help_flag("-h,--help", "print this help and exit");
  app->add_flag("--version", flags.version, "print the version and exit");
  app->add_flag("--headless", flags.headless, "run the scene without a window at a fixed time step");
  BuildCommandLine(*app, options);
  return app;
}

// The help of the subcommand the line named, else the game's; a subcommand's usage line names the
// executable too ("snackasaurus sim [OPTIONS]").
std::string HelpOf(const CLI::App& app) {
  for (const CLI::App* sub : app.get_subcommands()) {
    if (!sub->parsed()) continue;
    std::string help = sub->help();
    const std::string bare = "Usage: " + sub->get_name();
    if (const auto at = help.find(bare); at != std::string::npos)
      help.replace(at, bare.size(), "Usage: " + app.get_name() + " " + sub->get_name());
    return help;
  }
  return app.help();
}

}  // namespace

void AddSharedOptions(CLI::App& command, Options& o) {
  command
      .add_option_function<std::uint32_t>(
          "--seed", [&o](std::uint32_t v) { o.seed = v; }, "seed the shared random generator (reproducible runs)")
      ->check(WholeNumber(0, 4294967295LL, "a number from 0 to 4294967295"))
      ->type_name("N");
  command.add_option("--content-dir", o.contentDir, "folder of the game's content (levels, texts)")->type_name("DIR");
  command.add_option("--log-level", o.logLevel, "least important log lines shown: debug, info, warn, error, off")
      ->check(CLI::Validator(
          [](std::string& text) -> std::string {
            return Engine::Log::ParseLevel(text) ? "" : "takes debug, info, warn, error or off, not '" + text + "'";
          },
          ""))
      ->type_name("LEVEL");
  command
      .add_option("--log", o.logChannels,
                  "show this channel's debug lines too, e.g. 'haptics': what the desktop would vibrate (repeatable)")
      ->expected(1)
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll)
      ->type_name("CHANNEL");
}

void AddGameOptions(CLI::App& app, Options& o) {
  app.add_option("--frames", o.frames, "stop after N frames")
      ->check(WholeNumber(0, 1'000'000'000, "a whole number of frames"))
      ->type_name("N");
  AddSharedOptions(app, o);
  app.add_option("--data-dir", o.dataDir, "folder of the saved game (default: XDG data home/snackasaurus)")
      ->type_name("DIR");
  app.add_option("--mode", o.sceneMode,
                 "the gameplay: game (the dinosaur's table, the default) or template (three buttons that drive the "
                 "level flow)")
      ->check(CLI::IsMember({"game", "template"}))
      ->type_name("NAME");
  app.add_option("--language", o.language, "play in this language (English, German, ...)")->type_name("NAME");
  app.add_option("--screenshot", o.screenshotPath, "render the frames offscreen and write the last one as PNG")
      ->type_name("FILE");
  app.add_option("--script", o.script,
                 "pointer steps for --screenshot, e.g. 'tap 270 740; frames 60; down 270 760; move 200 760 10; "
                 "up 200 760' (points of the 540 x 960 picture from its top-left; steps: down, up, tap, "
                 "move X Y [FRAMES], frames N, shot FILE, press NAME, expect NAME for UI objects by name, e.g. "
                 "'press PlayButton'). --frames counts the script's frames too (default: the script, at least 60)")
      ->type_name("STEPS");
  app.add_option_function<std::string>(
         "--size",
         [&o](const std::string& text) {
           const auto x = text.find('x');
           long long w = 0, h = 0;
           if (x == std::string::npos || !ParseInt(std::string_view(text).substr(0, x), 16, 8192, w) ||
               !ParseInt(std::string_view(text).substr(x + 1), 16, 8192, h))
             throw CLI::ValidationError(
                 "--size", "takes WIDTHxHEIGHT in pixels (16 to 8192), like 1080x2340, not '" + text + "'");
           o.width = static_cast<int>(w);
           o.height = static_cast<int>(h);
         },
         "the window's or the screenshot's size in pixels (default 540x960), e.g. 1080x2340, 1536x2048, 1280x720")
      ->type_name("WIDTHxHEIGHT");
  app.add_option_function<std::string>(
         "--notch",
         [&o](const std::string& text) {
           const auto comma = text.find(',');
           long long top = 0, bottom = 0;
           const bool ok =
               ParseInt(std::string_view(text).substr(0, comma), 0, 4096, top) &&
               (comma == std::string::npos || ParseInt(std::string_view(text).substr(comma + 1), 0, 4096, bottom));
           if (!ok)
             throw CLI::ValidationError("--notch", "takes TOP or TOP,BOTTOM in pixels, like 90,40, not '" + text + "'");
           o.notchTop = static_cast<int>(top);
           o.notchBottom = static_cast<int>(bottom);
         },
         "simulate a phone's notch and home bar: the safe area leaves out TOP (and BOTTOM) pixels")
      ->type_name("TOP[,BOTTOM]");
  app.add_option("--deep-link", o.deepLink, "open the game with this link, as a phone would from a campaign")
      ->type_name("URL");
}

void AddSimCommand(CLI::App& app, Options& o) {
  CLI::App* sim = app.add_subcommand("sim", "the auto-player: plays levels and prints how they went");
  sim->set_help_flag("-h,--help", "print this help and exit");
  // The game's own options (--data-dir, --frames, ...) are still read after `sim`.
  sim->fallthrough();
  sim->add_option_function<std::string>(
         "--levels",
         [&o](const std::string& text) {
           const auto dash = text.find('-');
           long long lo = 0, hi = 0;
           const bool ok = dash == std::string::npos
                               ? ParseInt(text, 1, 100000, lo) && (hi = lo, true)
                               : ParseInt(std::string_view(text).substr(0, dash), 1, 100000, lo) &&
                                     ParseInt(std::string_view(text).substr(dash + 1), 1, 100000, hi);
           if (!ok || hi < lo)
             throw CLI::ValidationError("--levels", "takes a range of level numbers like 1-40, not '" + text + "'");
           o.firstLevel = static_cast<int>(lo);
           o.lastLevel = static_cast<int>(hi);
         },
         "levels to play, A-B or one number (default 1-40)")
      ->type_name("A-B");
  sim->add_option("--runs", o.runs, "runs per level (default 20)")
      ->check(WholeNumber(1, 100000, "a positive whole number"))
      ->type_name("N");
  sim->add_option("--jobs", o.jobs, "worker processes (default: one per core)")
      ->check(WholeNumber(1, 1024, "a positive whole number"))
      ->type_name("N");
  sim->add_option("--report", o.reportPath, "also write an HTML page of the levels' curves")->type_name("FILE.html");
  AddSharedOptions(*sim, o);
  sim->callback([&o] { o.mode = Mode::Sim; });
}

void AddIconCommand(CLI::App& app, Options& o) {
  CLI::App* icon = app.add_subcommand("icon", "photograph the dinosaur into a square PNG for the desktop icon");
  icon->set_help_flag("-h,--help", "print this help and exit");
  icon->add_option("file", o.iconPath, "the PNG to write")->required()->type_name("FILE.png");
  icon->add_option("--size", o.iconSize, "width and height in pixels (default 256)")
      ->check(WholeNumber(16, 2048, "a size from 16 to 2048 pixels"))
      ->type_name("N");
  AddSharedOptions(*icon, o);
  icon->callback([&o] { o.mode = Mode::Icon; });
}

void BuildCommandLine(CLI::App& app, Options& o) {
  AddGameOptions(app, o);
  AddSimCommand(app, o);
  AddAnalyticsCommand(app, o);
  AddIconCommand(app, o);
  AddLevelsCommand(app, o);
  AddSaveCommand(app, o);
}

CommandLine ParseCommandLine(const std::vector<std::string>& args) {
  CommandLine result;
  Options o;
  GameFlags flags;
  auto app = MakeApp(o, flags);
  // CLI11 reads the arguments from the back.
  std::vector<std::string> reversed(args.rbegin(), args.rend());
  try {
    app->parse(reversed);
  } catch (const CLI::CallForHelp&) {
    // The help of the subcommand asked about, else the game's.
    result.out = HelpOf(*app);
    return result;
  } catch (const CLI::ParseError& e) {
    result.exitCode = 2;
    result.err = "snackasaurus: " + std::string(e.what()) + "\n" + HelpOf(*app);
    return result;
  }
  if (flags.version) {
    result.out = "snackasaurus " + std::string(GameVersion()) + "\n";
    return result;
  }
  if (o.mode == Mode::Window) {
    if (!o.screenshotPath.empty())
      o.mode = Mode::Screenshot;
    else if (flags.headless)
      o.mode = Mode::Headless;
  }
  if (!o.script.empty() && o.mode != Mode::Screenshot) {
    result.exitCode = 2;
    result.err = "snackasaurus: --script plays in a screenshot run: add --screenshot FILE.png\n" + HelpOf(*app);
    return result;
  }
  result.options = o;
  return result;
}

std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error) {
  CommandLine line = ParseCommandLine(args);
  if (!line.options && line.exitCode != 0) error = line.err.substr(0, line.err.find('\n'));
  return line.options;
}

std::string UsageText() {
  Options o;
  GameFlags flags;
  return MakeApp(o, flags)->help();
}

}  // namespace App
