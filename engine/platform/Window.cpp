#include "engine/platform/Window.hpp"

#include "engine/core/Application.hpp"
#include "engine/core/Scene.hpp"

#if SNACK_HAVE_GLFW
#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include "engine/input/Input.hpp"
#include "engine/render/Screen.hpp"
#endif

namespace Engine {

#if SNACK_HAVE_GLFW

struct Window::State {
  GLFWwindow* window = nullptr;
  Window* owner = nullptr;
  bool mouseDown = false;
};

namespace {

Window::State& StateOf(GLFWwindow* w) { return *static_cast<Window::State*>(glfwGetWindowUserPointer(w)); }

// Cursor positions come in window units from the top-left; the engine wants framebuffer pixels
// from the bottom-left.
Vector2 PointerPixels(GLFWwindow* w, double x, double y) {
  int ww = 1, wh = 1, fw = 1, fh = 1;
  glfwGetWindowSize(w, &ww, &wh);
  glfwGetFramebufferSize(w, &fw, &fh);
  const double sx = ww > 0 ? static_cast<double>(fw) / ww : 1.0, sy = wh > 0 ? static_cast<double>(fh) / wh : 1.0;
  return {static_cast<float>(x * sx), static_cast<float>((wh - y) * sy)};
}

Vector2 CursorPixels(GLFWwindow* w) {
  double x = 0, y = 0;
  glfwGetCursorPos(w, &x, &y);
  return PointerPixels(w, x, y);
}

int glfwUsers = 0;

}  // namespace

std::unique_ptr<Window> Window::Open(const WindowOptions& options, std::string& why) {
  static std::string lastError;
  glfwSetErrorCallback([](int, const char* text) { lastError = text ? text : ""; });
  if (!glfwInit()) {
    why = "no display for a window" + (lastError.empty() ? std::string() : " (" + lastError + ")");
    return nullptr;
  }
  ++glfwUsers;
  glfwDefaultWindowHints();
  glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
  // EGL, as the offscreen renderer uses: the same driver path with and without a display.
  glfwWindowHint(GLFW_CONTEXT_CREATION_API, GLFW_EGL_CONTEXT_API);
  glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
  glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
  glfwWindowHint(GLFW_RESIZABLE, options.resizable ? GLFW_TRUE : GLFW_FALSE);
  glfwWindowHint(GLFW_SAMPLES, options.samples);
  const std::string title = options.title.empty() ? CurrentApplication().productName : options.title;
  GLFWwindow* w = glfwCreateWindow(options.width, options.height, title.c_str(), nullptr, nullptr);
  if (!w) {
    // Some drivers give no EGL on X11: try the native context API before giving up.
    glfwWindowHint(GLFW_CONTEXT_CREATION_API, GLFW_NATIVE_CONTEXT_API);
    w = glfwCreateWindow(options.width, options.height, title.c_str(), nullptr, nullptr);
  }
  if (!w) {
    why = "no OpenGL ES 3.0 window" + (lastError.empty() ? std::string() : " (" + lastError + ")");
    if (--glfwUsers == 0) glfwTerminate();
    return nullptr;
  }
  glfwMakeContextCurrent(w);
  glfwSwapInterval(options.vsync ? 1 : 0);

  auto window = std::unique_ptr<Window>(new Window());
  window->state_ = std::make_unique<State>();
  window->state_->window = w;
  window->state_->owner = window.get();
  glfwSetWindowUserPointer(w, window->state_.get());

  int fw = 0, fh = 0;
  glfwGetFramebufferSize(w, &fw, &fh);
  Screen::SetSize(fw, fh);

  glfwSetFramebufferSizeCallback(w, [](GLFWwindow* gw, int width, int height) {
    if (width <= 0 || height <= 0) return;  // minimised
    Screen::SetSize(width, height);
    if (auto& f = StateOf(gw).owner->onResize) f(width, height);
  });
  glfwSetMouseButtonCallback(w, [](GLFWwindow* gw, int button, int action, int) {
    if (button != GLFW_MOUSE_BUTTON_LEFT) return;
    State& s = StateOf(gw);
    s.mouseDown = action == GLFW_PRESS;
    Input::FeedPointer(s.mouseDown, CursorPixels(gw));
  });
  glfwSetCursorPosCallback(w, [](GLFWwindow* gw, double x, double y) { Input::MovePointer(PointerPixels(gw, x, y)); });
  glfwSetKeyCallback(w, [](GLFWwindow* gw, int key, int, int action, int) {
    if (key == GLFW_KEY_ESCAPE && action == GLFW_PRESS)
      if (auto& f = StateOf(gw).owner->onBack) f();
  });
  glfwSetWindowFocusCallback(w, [](GLFWwindow* gw, int focused) {
    State& s = StateOf(gw);
    // A press that was going on when focus went will never see its release: end it here.
    if (!focused && s.mouseDown) {
      s.mouseDown = false;
      Input::FeedPointer(false, CursorPixels(gw));
    }
    if (auto& f = s.owner->onFocusChanged) f(focused != 0);
  });
  glfwSetWindowCloseCallback(w, [](GLFWwindow* gw) {
    if (auto& f = StateOf(gw).owner->onClose) f();
  });
  return window;
}

Window::~Window() {
  if (state_ && state_->window) {
    glfwDestroyWindow(state_->window);
    if (--glfwUsers == 0) glfwTerminate();
  }
}

void Window::PollEvents() { glfwPollEvents(); }
void Window::WaitEvents(double seconds) { glfwWaitEventsTimeout(seconds); }
void Window::SwapBuffers() { glfwSwapBuffers(state_->window); }
bool Window::ShouldClose() const { return glfwWindowShouldClose(state_->window); }
void Window::RequestClose() { glfwSetWindowShouldClose(state_->window, GLFW_TRUE); }
bool Window::Focused() const { return glfwGetWindowAttrib(state_->window, GLFW_FOCUSED) != 0; }
int Window::FramebufferWidth() const {
  int w = 0, h = 0;
  glfwGetFramebufferSize(state_->window, &w, &h);
  return w;
}
int Window::FramebufferHeight() const {
  int w = 0, h = 0;
  glfwGetFramebufferSize(state_->window, &w, &h);
  return h;
}
double Window::Seconds() const { return glfwGetTime(); }

#else

struct Window::State {};

std::unique_ptr<Window> Window::Open(const WindowOptions&, std::string& why) {
  why = "this build has no window support (GLFW)";
  return nullptr;
}
Window::~Window() = default;
void Window::PollEvents() {}
void Window::WaitEvents(double) {}
void Window::SwapBuffers() {}
bool Window::ShouldClose() const { return true; }
void Window::RequestClose() {}
bool Window::Focused() const { return false; }
int Window::FramebufferWidth() const { return 0; }
int Window::FramebufferHeight() const { return 0; }
double Window::Seconds() const { return 0.0; }

#endif

void RunWindowLoop(Window& window, Scene& scene, long maxFrames) {
  double last = window.Seconds();
  for (long frame = 0; maxFrames < 0 || frame < maxFrames; ++frame) {
    window.PollEvents();
    if (window.ShouldClose()) return;
    if (!window.Focused()) {
      window.WaitEvents(0.25);
      last = window.Seconds();  // the time away is not game time
      --frame;
      continue;
    }
    const double now = window.Seconds();
    scene.Tick(static_cast<float>(now - last));
    last = now;
    window.SwapBuffers();
  }
}

}  // namespace Engine
