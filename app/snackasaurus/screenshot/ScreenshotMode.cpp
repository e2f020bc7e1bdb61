#include "app/snackasaurus/screenshot/ScreenshotMode.hpp"

#include <algorithm>
#include <cstdio>

#include "app/snackasaurus/screenshot/OffscreenGame.hpp"
#include "app/snackasaurus/screenshot/PointerScript.hpp"
#include "engine/log/Log.hpp"
#include "engine/render/RenderSystem.hpp"
#include "game/scene/services/ServicesComposition.hpp"

namespace App {

namespace {
// Without --frames: long enough for the home screen to have come in.
constexpr int DefaultFrames = 60;
}  // namespace

int RunScreenshot(const Options& options) {
  std::string why;
  const std::optional<std::vector<ScriptStep>> steps = ParsePointerScript(options.script, why);
  if (!steps) {
    Engine::Log::Error("snackasaurus", "{}", why);
    return 2;
  }
  // --frames counts the script's frames too. Asked for fewer than the script runs, the run would
  // either cut the script short or ignore --frames: neither is what was asked, so say so.
  const int scriptFrames = ScriptFrameCount(*steps);
  if (options.frames >= 0 && options.frames < scriptFrames) {
    Engine::Log::Error("snackasaurus", "the script runs {} frames, more than --frames {}", scriptFrames,
                       options.frames);
    return 2;
  }
  const int total = options.frames >= 0 ? options.frames : std::max(DefaultFrames, scriptFrames);
  if (!options.language.empty() && !UseLanguage(options.language))
    Engine::Log::Warn("snackasaurus", "no texts in '{}'; the device's language is used", options.language);
  const SceneMode mode = SceneModeNamed(options.sceneMode).value_or(SceneMode::Game);
  std::unique_ptr<OffscreenGame> game =
      options.width > 0 ? OffscreenGame::Create(why, options.width, options.height, mode)
                        : OffscreenGame::Create(why, OffscreenGame::Width, OffscreenGame::Height, mode);
  if (!game) {
    Engine::Log::Error("snackasaurus", "cannot render offscreen: {}", why);
    return 1;
  }
  OpenDeepLink(game->Scene(), options.deepLink);
  if (!game->Run(*steps, why)) {
    Engine::Log::Error("snackasaurus", "{}", why);
    return 1;
  }
  if (game->FramesRun() < std::max(total, 1)) game->Frames(std::max(total, 1) - game->FramesRun());
  if (!game->Save(options.screenshotPath)) {
    Engine::Log::Error("snackasaurus", "cannot write the picture to {}", options.screenshotPath);
    return 1;
  }
  const Engine::RenderStats stats = game->Play().graphics->System().LastStats();
  std::printf("screenshot: %s after %d frames (%d draw calls, %ld triangles)\n", options.screenshotPath.c_str(),
              game->FramesRun(), stats.drawCalls, stats.triangles);
  return 0;
}

}  // namespace App
