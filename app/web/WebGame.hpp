#pragma once
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "app/web/Page.hpp"

namespace Engine {
class AudioSystem;
class Scene;
class Window;
namespace Gl {
class GlGraphics;
}
}  // namespace Engine

namespace WebApp {

// The game in a page: the canvas as a GLFW window with a WebGL2 context, the scene every build
// plays (ComposeGameScene), drawn by the GL renderer and heard through OpenAL on Web Audio. The
// browser calls Frame once per display refresh; nothing here blocks.
class WebGame {
 public:
  // The game, not started yet: Frame starts it once the saved game is back.
  static std::unique_ptr<WebGame> Create();
  ~WebGame();
  WebGame(const WebGame&) = delete;
  WebGame& operator=(const WebGame&) = delete;

  // Builds the scene, once the saved game is read back, before any drawing context: the browser
  // sets up its drawing for the first context a page asks for, which takes long on a cold start and
  // goes on meanwhile. False, with the reason, when the scene cannot be built. Frame does it when
  // nothing did before.
  bool BuildScene(std::string& why);
  // Until the saved game is read back does nothing; then (the scene built) opens the canvas as a
  // window with a WebGL2 context and gives the scene its renderer once, and from then on polls
  // input, ticks the scene with the real time since the last frame and draws. False once the game
  // cannot go on (the reason is in `why`; the canvas giving no WebGL2 context is one).
  bool Frame(std::string& why);

 private:
  WebGame() = default;
  bool OpenWindow(std::string& why);
  bool StartDrawing(std::string& why);
  // The drawing buffer's size for the canvas's place on the page, in pixels.
  static std::pair<int, int> CanvasSize();
  void FitCanvas();
  void OnVisibilityChanged(bool visible);
  void Save();

  std::unique_ptr<Engine::Window> window_;
  std::optional<Page::Insets> insets_;  // last given to the screen
  std::unique_ptr<Engine::Scene> scene_;
  std::unique_ptr<Engine::Gl::GlGraphics> graphics_;
  Engine::AudioSystem* audio_ = nullptr;
  std::string modeName_;
  double lastSeconds_ = 0.0;
  bool visible_ = true;
  bool drewFirstFrame_ = false;
};

}  // namespace WebApp
