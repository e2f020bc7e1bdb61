#pragma once
#include <functional>
#include <memory>
#include <string>

namespace Engine {

class Scene;

struct WindowOptions {
  int width = 540;  // screen units (pixels at a scale of 1), portrait like a phone
  int height = 960;
  std::string title;  // empty: the application's name (engine/core/Application.hpp)
  bool resizable = true;
  int samples = 4;  // multisampling of the window's surface
  bool vsync = true;
};

// A desktop (or browser) window with an OpenGL ES 3.0 context, current on the opening thread.
// It keeps Screen at its framebuffer size and feeds the primary pointer from the mouse
// (Input::FeedPointer, pixels from the bottom-left). Handlers are called from PollEvents.
class Window {
 public:
  // Null, with the reason, when there is no display (or the build has no GLFW).
  static std::unique_ptr<Window> Open(const WindowOptions& options, std::string& why);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  std::function<void()> onBack;  // Esc: the phone's back button
  std::function<void(bool focused)> onFocusChanged;
  std::function<void()> onClose;                        // the player closed the window
  std::function<void(int width, int height)> onResize;  // new framebuffer size in pixels

  void PollEvents();
  // Sleeps until an event arrives or `seconds` pass (for a window that is in the background).
  void WaitEvents(double seconds);
  void SwapBuffers();
  bool ShouldClose() const;
  void RequestClose();
  bool Focused() const;
  int FramebufferWidth() const;
  int FramebufferHeight() const;
  double Seconds() const;  // monotonic clock since the window library started

  struct State;  // the window library's side, opaque

 private:
  Window() = default;
  std::unique_ptr<State> state_;
};

// The window build's frame loop: polls, ticks the scene with the real time each frame took (the
// scene caps it), and presents. While the window is out of focus no frames run (as a phone pauses a
// game in the background); it only waits for events. Returns when the window closes or, with
// maxFrames >= 0, after that many frames.
void RunWindowLoop(Window& window, Scene& scene, long maxFrames = -1);

}  // namespace Engine
