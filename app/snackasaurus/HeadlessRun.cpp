#include "app/snackasaurus/HeadlessRun.hpp"

#include <cstdio>

#include "engine/core/Random.hpp"
#include "engine/core/Scene.hpp"
#include "engine/resources/Resources.hpp"
#include "engine/store/Store.hpp"
#include "game/framework/save/GameState.hpp"
#include "game/framework/save/Prefs.hpp"
#include "game/framework/save/Settings.hpp"

namespace App {

namespace {

constexpr float kFixedFrame = 1.0f / 60.0f;

void SetUpPlatform(const Options& options) {
  if (options.seed)
    Engine::Random::Seed(*options.seed);
  else
    Engine::Random::SeedFromClock();
  if (!options.contentDir.empty()) Engine::Resources::SetRoot(options.contentDir);
  if (!options.dataDir.empty()) Engine::Store::SetDefaultFolder(options.dataDir);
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
  scene.Compose();
  const int frames = options.frames < 0 ? 600 : options.frames;
  for (int i = 0; i < frames; ++i) scene.Tick(kFixedFrame);
  std::printf("headless: ran %d frames (%.1f s of game time)\n", frames, frames * kFixedFrame);
  return 0;
}

}  // namespace

int Run(const Options& options) {
  SetUpPlatform(options);
  int result = 0;
  switch (options.mode) {
    case Mode::Headless:
    case Mode::Window:
      result = RunHeadless(options);
      break;
    default:
      std::fprintf(stderr, "snackasaurus: this mode is not available in this build\n");
      result = 2;
      break;
  }
  Prefs::Save();
  return result;
}

}  // namespace App
