#include "app/web/Page.hpp"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <string>
#include <utility>

#include "engine/platform/Platform.hpp"

namespace WebApp {

namespace {

std::function<void(bool)> visibilityHandler;
std::function<void()> leavingHandler;

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* event, void*) {
  if (visibilityHandler) visibilityHandler(!event->hidden);
  return EM_FALSE;
}

}  // namespace

// clang-format off
EM_JS(int, CanvasPixels, (int vertical), {
  var canvas = Module["canvas"];
  var box = canvas.getBoundingClientRect();
  var density = Math.min(window.devicePixelRatio || 1, 2);
  return Math.max(1, Math.round((vertical ? box.height : box.width) * density));
});

EM_JS(void, OpenInNewTab, (const char* url), {
  window.open(UTF8ToString(url), "_blank", "noopener");
});

EM_JS(void, SetPageState, (const char* state, const char* message), {
  if (typeof Module["onGameState"] === "function") Module["onGameState"](UTF8ToString(state), UTF8ToString(message));
});
// clang-format on

int Page::CanvasTargetWidth() { return CanvasPixels(0); }
int Page::CanvasTargetHeight() { return CanvasPixels(1); }

void Page::OnVisibilityChanged(std::function<void(bool visible)> handler) {
  visibilityHandler = std::move(handler);
  emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, &OnVisibility);
}

void Page::OnLeaving(std::function<void()> handler) {
  leavingHandler = std::move(handler);
  emscripten_set_beforeunload_callback(nullptr, [](int, const void*, void*) -> const char* {
    if (leavingHandler) leavingHandler();
    return nullptr;  // never asks the player to stay
  });
}

void Page::InstallURLOpener() {
  Engine::Platform::SetURLOpener([](const std::string& url) {
    OpenInNewTab(url.c_str());
    return true;
  });
}

void Page::ReportRunning() { SetPageState("running", ""); }
void Page::ReportFailure(const char* message) { SetPageState("failed", message); }

}  // namespace WebApp
