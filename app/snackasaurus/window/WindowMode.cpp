#include "app/snackasaurus/window/WindowMode.hpp"

#include <chrono>
#include <cstdio>
#include <thread>

#include "app/snackasaurus/window/BackKey.hpp"
#include "app/snackasaurus/window/FocusPause.hpp"
#include "app/snackasaurus/window/PlayScene.hpp"
#include "engine/log/Log.hpp"
#include "engine/platform/Window.hpp"
#include "game/framework/save/Prefs.hpp"
#include "game/scene/services/ServicesComposition.hpp"

namespace App {

namespace {

// Frames are paced to this rate even where the display does not wait for its refresh (a virtual
// X server, a driver without vsync), so the game never spins a core at full speed.
constexpr double MinFrameSeconds = 1.0 / 60.0;

void SayHowToGetADisplay(const std::string& why) {
  Engine::Log::Error("snackasaurus",
                     "cannot open a window: {}\n"
                     "  Run it on a desktop (DISPLAY or WAYLAND_DISPLAY set), or in a virtual display:\n"
                     "    xvfb-run -a -s '-screen 0 540x960x24' snackasaurus\n"
                     "  (scripts/play does that when Xvfb is installed), or take pictures with no display at all:\n"
                     "    snackasaurus --screenshot home.png --frames 120",
                     why);
}

void RunFrames(Engine::Window& window, Engine::Scene& scene, long maxFrames) {
  double last = window.Seconds();
  for (long frame = 0; maxFrames < 0 || frame < maxFrames;) {
    window.PollEvents();
    if (window.ShouldClose()) return;
    if (!window.Focused()) {
      window.WaitEvents(0.25);
      last = window.Seconds();  // the time away is not game time
      continue;
    }
    const double now = window.Seconds();
    scene.Tick(static_cast<float>(now - last));  // the scene caps a long frame
    last = now;
    window.SwapBuffers();
    ++frame;
    const double spent = window.Seconds() - now;
    if (spent < MinFrameSeconds) std::this_thread::sleep_for(std::chrono::duration<double>(MinFrameSeconds - spent));
  }
}

}  // namespace

int RunWindow(const Options& options) {
  std::string why;
  Engine::WindowOptions windowOptions;
  if (options.width > 0) {
    windowOptions.width = options.width;
    windowOptions.height = options.height;
  }
  std::unique_ptr<Engine::Window> window = Engine::Window::Open(windowOptions, why);
  if (!window) {
    SayHowToGetADisplay(why);
    return 1;
  }
  if (!options.language.empty() && !UseLanguage(options.language))
    Engine::Log::Warn("snackasaurus", "no texts in '{}'; the device's language is used", options.language);
  auto scene = std::make_unique<Engine::Scene>();
  PlayScene play = ComposePlayScene(*scene, true, Engine::AudioBackendKind::Device, why,
                                    SceneModeNamed(options.sceneMode).value_or(SceneMode::Game));
  OpenDeepLink(*scene, options.deepLink);
  if (!play.graphics) {
    Engine::Log::Error("snackasaurus", "cannot draw in the window: {}", why);
    return 1;
  }
  FocusPause focus(play.audio);
  window->onBack = [&scene] { PressBack(*scene); };
  window->onFocusChanged = [&focus](bool focused) { focus.OnFocusChanged(focused); };
  window->onClose = [] { Prefs::Save(); };
  RunFrames(*window, *scene, options.frames);
  Prefs::Save();
  // The renderer's GPU objects go with the scene, while the window's context is still current.
  scene.reset();
  play.graphics.reset();
  return 0;
}

}  // namespace App
