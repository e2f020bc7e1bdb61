#include "app/snackasaurus/screenshot/ScreenshotMode.hpp"

#include <algorithm>
#include <cstdio>

#include "app/snackasaurus/screenshot/OffscreenGame.hpp"
#include "app/snackasaurus/screenshot/PointerScript.hpp"
#include "engine/render/RenderSystem.hpp"

namespace App {

namespace {
// Without --frames: long enough for the home screen to have come in.
constexpr int DefaultFrames = 60;
}  // namespace

int RunScreenshot(const Options& options) {
  std::string why;
  const std::optional<std::vector<ScriptStep>> steps = ParsePointerScript(options.script, why);
  if (!steps) {
    std::fprintf(stderr, "snackasaurus: %s\n", why.c_str());
    return 2;
  }
  // --frames counts the script's frames too. Asked for fewer than the script runs, the run would
  // either cut the script short or ignore --frames: neither is what was asked, so say so.
  const int scriptFrames = ScriptFrameCount(*steps);
  if (options.frames >= 0 && options.frames < scriptFrames) {
    std::fprintf(stderr, "snackasaurus: the script runs %d frames, more than --frames %d\n", scriptFrames,
                 options.frames);
    return 2;
  }
  const int total = options.frames >= 0 ? options.frames : std::max(DefaultFrames, scriptFrames);
  if (!options.language.empty() && !UseLanguage(options.language))
    std::fprintf(stderr, "snackasaurus: no texts in '%s'; the device's language is used\n", options.language.c_str());
  std::unique_ptr<OffscreenGame> game = OffscreenGame::Create(why);
  if (!game) {
    std::fprintf(stderr, "snackasaurus: cannot render offscreen: %s\n", why.c_str());
    return 1;
  }
  if (!game->Run(*steps, why)) {
    std::fprintf(stderr, "snackasaurus: %s\n", why.c_str());
    return 1;
  }
  if (game->FramesRun() < std::max(total, 1)) game->Frames(std::max(total, 1) - game->FramesRun());
  if (!game->Save(options.screenshotPath)) {
    std::fprintf(stderr, "snackasaurus: cannot write the picture to %s\n", options.screenshotPath.c_str());
    return 1;
  }
  const Engine::RenderStats stats = game->Play().graphics->System().LastStats();
  std::printf("screenshot: %s after %d frames (%d draw calls, %ld triangles)\n", options.screenshotPath.c_str(),
              game->FramesRun(), stats.drawCalls, stats.triangles);
  return 0;
}

}  // namespace App
