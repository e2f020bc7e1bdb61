#include "app/web/WebGame.hpp"

#include <GLFW/glfw3.h>
#include <emscripten.h>

#include <cstdio>

#include "app/snackasaurus/window/BackKey.hpp"
#include "app/snackasaurus/window/PlayScene.hpp"
#include "app/web/Page.hpp"
#include "app/web/SaveFolder.hpp"
#include "engine/audio/AudioSystem.hpp"
#include "engine/core/Scene.hpp"
#include "engine/gl/FontAtlas.hpp"
#include "engine/log/Log.hpp"
#include "engine/platform/Window.hpp"
#include "engine/platform/haptics/Haptics.hpp"
#include "engine/render/MeshBuilder.hpp"
#include "engine/render/Screen.hpp"
#include "game/framework/save/GameState.hpp"
#include "game/framework/save/Prefs.hpp"
#include "game/framework/save/Settings.hpp"
#include "game/gameplay/dino/DinoSpawner.hpp"
#include "game/scene/services/ServicesComposition.hpp"

namespace WebApp {

namespace {

double NowSeconds() { return emscripten_get_now() / 1000.0; }

}  // namespace

std::unique_ptr<WebGame> WebGame::Create() {
  auto game = std::unique_ptr<WebGame>(new WebGame());
  Page::OnVisibilityChanged([g = game.get()](bool visible) { g->OnVisibilityChanged(visible); });
  Page::OnLeaving([g = game.get()] { g->Save(); });
  return game;
}

bool WebGame::OpenWindow(std::string& why) {
  Engine::WindowOptions options;
  options.resizable = false;  // the page decides the canvas's size (FitCanvas)
  // At the canvas's size from the start: a drawing buffer resized once the context exists costs
  // about as much as making it.
  const auto [width, height] = CanvasSize();
  options.width = width;
  options.height = height;
  window_ = Engine::Window::Open(options, why);
  return window_ != nullptr;
}

WebGame::~WebGame() = default;

bool WebGame::BuildScene(std::string& why) {
  if (scene_) return true;
  // Both savable sets read the store, which exists only now that the save folder is back.
  const bool sound = Settings::Default().Get<AudioSettingSavable>()->Value();
  const bool music = Settings::Default().Get<MusicSettingSavable>()->Value();
  const int level = GameState::Default().Get<LevelIndexSavable>()->Value();
  std::printf("settings: sound %s, music %s; next level %d\n", sound ? "on" : "off", music ? "on" : "off", level + 1);

  // The font's atlas comes baked with the page when it can: drawing its glyphs is a long step here.
  Page::PlaceFetchedFontAtlas(Engine::Gl::FontAtlas::BakedPath(Engine::Gl::FontAtlas::DefaultFontPath()));
  // The meshes made with the scene: their vertices are packed for the device before the context.
  const Engine::SharedMeshRecord made;
  auto scene = std::make_unique<Engine::Scene>();
  // The UI lays out for the screen it starts on: the canvas's size, which the window takes later.
  FitCanvas();
  // The window build's composition: drawing first (the UI lays out its text with the font it is
  // drawn with), then sound, then the game; the renderer comes with the context (StartDrawing).
  // A phone's browser vibrates through the page.
  scene->AddSystem<Engine::Haptics::HapticsSystem>(std::make_shared<Engine::Haptics::BrowserHaptics>());
  // "?mode=template" in the page's address plays the template gameplay instead of the table.
  const std::string modeName = Page::QueryParameter("mode");
  const SceneMode mode = SceneModeNamed(modeName).value_or(SceneMode::Game);
  if (!modeName.empty() && !SceneModeNamed(modeName))
    std::printf("web: unknown scene mode in the address, playing the game\n");
  App::PlayScene play = App::ComposePlaySceneBeforeContext(*scene, true, Engine::AudioBackendKind::Device, why, mode);
  if (!play.graphics) return false;
  OpenDeepLink(*scene, Page::DeepLink());
  // The dinosaur comes on the first frame: its meshes are made now, while the browser still sets up
  // the drawing context, not in that frame.
  DinoSpawner::PrepareSavedModel();
  // So are the layouts of its labels as they are now (those a Start changes are laid out again).
  play.graphics->Overlay().PrepareLayouts(*scene);
  play.graphics->PackMeshesAhead(made.Alive());
  scene_ = std::move(scene);
  graphics_ = std::move(play.graphics);
  audio_ = play.audio;
  modeName_ = NameOf(mode);
  Page::MarkStartStage("scene-built");
  return true;
}

bool WebGame::StartDrawing(std::string& why) {
  if (!OpenWindow(why)) return false;
  insets_.reset();  // the window's screen size makes the whole screen safe again
  FitCanvas();
  if (!graphics_->AttachRenderer(why)) return false;
  Page::MarkStartStage("window");
  window_->onBack = [this] { App::PressBack(*scene_); };
  std::printf("web: playing the %s (%s sound, %d x %d pixels)\n", modeName_.c_str(), audio_->BackendName().c_str(),
              Engine::Screen::Width(), Engine::Screen::Height());
  return true;
}

// The drawing buffer follows the canvas's size on the page, so the picture stays sharp when the
// page is resized or turned.
std::pair<int, int> WebGame::CanvasSize() {
  const int width = Page::CanvasTargetWidth();
  // The browser's GLFW takes a window exactly the screen's size for a fullscreen request, which a
  // page may not make without a gesture (it is refused, pointer lock too, and the canvas keeps its
  // old size): such a canvas stays one pixel short.
  int height = Page::CanvasTargetHeight();
  if (height > 1 && Page::IsScreenSize(width, height)) --height;
  return {width, height};
}

void WebGame::FitCanvas() {
  const auto [width, height] = CanvasSize();
  if (width != Engine::Screen::Width() || height != Engine::Screen::Height()) {
    if (GLFWwindow* w = glfwGetCurrentContext()) glfwSetWindowSize(w, width, height);
    Engine::Screen::SetSize(width, height);  // which makes the whole screen safe again
    insets_.reset();
  }
  // A phone's notch and home bar: the screen fitting keeps the panels clear of them.
  const Page::Insets insets = Page::SafeAreaInsets();
  if (insets_ && *insets_ == insets) return;
  insets_ = insets;
  Engine::Screen::SetSafeArea({static_cast<float>(insets.left), static_cast<float>(insets.bottom),
                               static_cast<float>(width - insets.left - insets.right),
                               static_cast<float>(height - insets.top - insets.bottom)});
  Engine::Log::Info("web", "safe area insets {} {} {} {} (top, right, bottom, left)", insets.top, insets.right,
                    insets.bottom, insets.left);
}

void WebGame::OnVisibilityChanged(bool visible) {
  if (visible == visible_) return;
  visible_ = visible;
  // As a phone does with a game sent to the background: quiet, held, and saved.
  if (audio_) {
    audio_->SetPaused(!visible);
    audio_->SetMasterVolume(visible ? 1.0f : 0.0f);
  }
  if (!visible) Save();         // the page may be closed while hidden
  lastSeconds_ = NowSeconds();  // the time away is not game time
}

// Makes what was played durable: the store's pending writes committed, the folder written out.
void WebGame::Save() {
  if (scene_) Prefs::Save();
  SaveFolder::Persist();
}

bool WebGame::Frame(std::string& why) {
  if (!scene_) {
    if (!SaveFolder::Loaded()) return true;  // the page's loading note shows meanwhile
    if (!BuildScene(why)) return false;
  }
  if (!window_) {
    if (!StartDrawing(why)) return false;
    Page::ReportRunning();
    lastSeconds_ = NowSeconds();
  }
  FitCanvas();
  window_->PollEvents();
  const double now = NowSeconds();
  scene_->Tick(static_cast<float>(now - lastSeconds_));
  lastSeconds_ = now;
  window_->SwapBuffers();
  if (!drewFirstFrame_) {
    drewFirstFrame_ = true;
    Page::ReportFirstFrame();
  }
  SaveFolder::PersistIfChanged();
  return true;
}

}  // namespace WebApp
