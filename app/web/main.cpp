// The browser build's entry: sets up the platform and hands the frames to the browser, in which
// the game opens the canvas and starts. main returns at once; the runtime stays alive.
#include <emscripten.h>

#include <cstdio>
#include <exception>
#include <memory>
#include <string>

#include "app/web/Page.hpp"
#include "app/web/SaveFolder.hpp"
#include "app/web/WebGame.hpp"
#include "engine/core/Random.hpp"
#include "engine/log/Log.hpp"
#include "engine/resources/Resources.hpp"
#include "engine/store/Store.hpp"

namespace {

// The browser's file system as the page's loader fills it (app/web/CMakeLists.txt) and the save
// folder SaveFolder mirrors.
constexpr const char* ContentFolder = "/data";
constexpr const char* SaveFolderPath = "/save";

std::unique_ptr<WebApp::WebGame> game;

void Stop(const std::string& why) {
  Engine::Log::Error("snackasaurus", "{}", why);
  WebApp::Page::ReportFailure(why.c_str());
  emscripten_cancel_main_loop();
}

// Runs a step of the game; a step that fails stops it with the reason on the page.
template <class Step>
void Run(Step step) {
  if (!game) return;
  std::string why;
  try {
    if (!step(*game, why)) Stop(why);
  } catch (const std::exception& e) {
    Stop(e.what());
  }
}

void Frame() {
  Run([](WebApp::WebGame& g, std::string& why) { return g.Frame(why); });
}

}  // namespace

int main() {
  WebApp::Page::MarkStartStage("main");
  Engine::Random::SeedFromClock();
  Engine::Resources::SetRoot(ContentFolder);
  Engine::Store::SetDefaultFolder(SaveFolderPath);
  WebApp::Page::InstallURLOpener();
  game = WebApp::WebGame::Create();
  // The scene is built as soon as the save is back, not in the next frame: the browser starts
  // giving frames only once its drawing is set up, which the building overlaps.
  WebApp::SaveFolder::Mount(SaveFolderPath, [] {
    Run([](WebApp::WebGame& g, std::string& why) { return g.BuildScene(why); });
  });
  // The game opens its window in a frame: the window sets its swap interval, which needs a loop.
  emscripten_set_main_loop(&Frame, 0, 0);
  return 0;
}
