#include "app/snackasaurus/HeadlessRun.hpp"

#include <cstdio>
#include <filesystem>
#include <iostream>

#include "app/snackasaurus/analytics/AnalyticsReport.hpp"
#include "app/snackasaurus/screenshot/IconMode.hpp"
#include "app/snackasaurus/screenshot/ScreenshotMode.hpp"
#include "app/snackasaurus/sim/SimMode.hpp"
#include "app/snackasaurus/tools/LevelsCheck.hpp"
#include "app/snackasaurus/tools/SaveTool.hpp"
#include "app/snackasaurus/window/WindowMode.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Scene.hpp"
#include "engine/log/Log.hpp"
#include "engine/resources/Resources.hpp"
#include "engine/store/Store.hpp"
#include "game/framework/save/GameState.hpp"
#include "game/framework/save/Prefs.hpp"
#include "game/framework/save/Settings.hpp"
#include "game/scene/GameScene.hpp"
#include "game/scene/camera/CameraComposition.hpp"
#include "game/scene/template/SceneMode.hpp"

namespace App {

namespace {

constexpr float kFixedFrame = 1.0f / 60.0f;

void SetUpPlatform(const Options& options) {
  if (options.seed)
    Engine::Random::Seed(*options.seed);
  else
    Engine::Random::SeedFromClock();
  if (!options.contentDir.empty()) Engine::Resources::SetRoot(options.contentDir);
  Engine::Log::Info("content", "{}", Engine::Resources::Root().string());
  if (!options.dataDir.empty()) Engine::Store::SetDefaultFolder(options.dataDir);
  SetNotchSimulation(options.notchTop, options.notchBottom);
  // Both sets exist from the start: the app applies the player's sound, music and vibration settings.
  SavableSet& settings = Settings::Default();
  SavableSet& state = GameState::Default();
  const bool sound = settings.Get<AudioSettingSavable>()->Value();
  const bool music = settings.Get<MusicSettingSavable>()->Value();
  const bool vibrations = settings.Get<VibrationsSettingSavable>()->Value();
  const int level = state.Get<LevelIndexSavable>()->Value();
  std::printf("settings: sound %s, music %s, vibrations %s; next level %d\n", sound ? "on" : "off",
              music ? "on" : "off", vibrations ? "on" : "off", level + 1);
}

int RunHeadless(const Options& options) {
  Engine::Scene scene;
  ComposeScene(scene, SceneModeNamed(options.sceneMode).value_or(SceneMode::Game));
  const int frames = options.frames < 0 ? 600 : options.frames;
  for (int i = 0; i < frames; ++i) scene.Tick(kFixedFrame);
  std::printf("headless: ran %d frames (%.1f s of game time)\n", frames, frames * kFixedFrame);
  return 0;
}

// The sim prints one line per level; the per-run lines of the services (adverts, store) would bury
// them, so it shows warnings and worse unless told otherwise.
void SetUpLog(const Options& options) {
  Engine::LogLevel level = options.mode == Mode::Sim ? Engine::LogLevel::Warn : Engine::LogLevel::Info;
  if (const auto chosen = Engine::Log::ParseLevel(options.logLevel)) level = *chosen;
  Engine::Log::SetLevel(level);
  for (const std::string& channel : options.logChannels) Engine::Log::SetChannelLevel(channel, Engine::LogLevel::Debug);
}

}  // namespace

int Run(const Options& options) {
  SetUpLog(options);
  if (options.mode == Mode::Icon) {
    if (!options.contentDir.empty()) Engine::Resources::SetRoot(options.contentDir);
    return RunIcon(options.iconPath, options.iconSize);
  }
  if (options.mode == Mode::Sim) {
    // The sim plays in saves of its own: the player's store is neither opened nor flushed.
    if (!options.contentDir.empty()) Engine::Resources::SetRoot(options.contentDir);
    Sim::SimRequest request;
    request.firstLevel = options.firstLevel;
    request.lastLevel = options.lastLevel;
    request.runs = options.runs;
    request.seed = options.seed.value_or(Sim::DefaultSeed);
    request.jobs = options.jobs;
    request.reportPath = options.reportPath;
    return Sim::RunSim(request, std::cout);
  }
  if (options.mode == Mode::Analytics) return RunAnalyticsReport(options.dataDir, std::cout);
  if (options.mode == Mode::LevelsCheck) {
    if (!options.contentDir.empty()) Engine::Resources::SetRoot(options.contentDir);
    return CheckLevels(options.levelsDir.empty() ? DefaultLevelsFolder() : std::filesystem::path(options.levelsDir),
                       std::cout);
  }
  if (options.mode == Mode::SaveShow || options.mode == Mode::SaveSet) {
    // The tools open the store file themselves, and only one that exists.
    const std::filesystem::path folder =
        options.dataDir.empty() ? Engine::Store::DefaultFolder() : std::filesystem::path(options.dataDir);
    return options.mode == Mode::SaveShow ? ShowSave(folder, std::cout)
                                          : SetSave(folder, options.saveKey, options.saveValue, std::cout);
  }
  SetUpPlatform(options);
  int result = 0;
  switch (options.mode) {
    case Mode::Headless: result = RunHeadless(options); break;
    case Mode::Window: result = RunWindow(options); break;
    case Mode::Screenshot: result = RunScreenshot(options); break;
    default:
      Engine::Log::Error("snackasaurus", "this mode is not available in this build");
      result = 2;
      break;
  }
  Prefs::Save();
  return result;
}

}  // namespace App
