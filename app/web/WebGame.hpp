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
  // Null, with the reason, when the canvas gives no WebGL2 context.
  static std::unique_ptr<WebGame> Open(std::string& why);
  ~WebGame();
  WebGame(const WebGame&) = delete;
  WebGame& operator=(const WebGame&) = delete;

  // Until the saved game is read back only clears the canvas; then builds the scene once, and from
  // then on polls input, ticks the scene with the real time since the last frame and draws. False
  // once the game cannot go on (the reason is in `why`).
  bool Frame(std::string& why);

 private:
  WebGame() = default;
  bool StartScene(std::string& why);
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
  double lastSeconds_ = 0.0;
  bool visible_ = true;
  bool drewFirstFrame_ = false;
};

}  // namespace WebApp
