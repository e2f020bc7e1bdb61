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

// The safe area's four insets (top, right, bottom, left) into `out`, read from a hidden probe whose
// padding is the CSS insets: one style and layout read for all four.
EM_JS(void, ReadSafeAreaInsets, (int* out), {
  var probe = Module["safeAreaProbe"];
  if (!probe) {
    probe = document.createElement("div");
    probe.style.cssText = "position:fixed;left:0;top:0;width:0;height:0;visibility:hidden;pointer-events:none;" +
      "padding:env(safe-area-inset-top,0px) env(safe-area-inset-right,0px) env(safe-area-inset-bottom,0px) " +
      "env(safe-area-inset-left,0px)";
    document.body.appendChild(probe);
    Module["safeAreaProbe"] = probe;
  }
  var style = getComputedStyle(probe);
  var insets = [style.paddingTop, style.paddingRight, style.paddingBottom, style.paddingLeft];
  var canvas = Module["canvas"];
  var box = canvas.getBoundingClientRect();
  var margins = [box.top, window.innerWidth - box.right, window.innerHeight - box.bottom, box.left];
  for (var side = 0; side < 4; ++side) {
    var vertical = side == 0 || side == 2;
    var pixels = vertical ? canvas.height / Math.max(1, box.height) : canvas.width / Math.max(1, box.width);
    HEAP32[(out >> 2) + side] = Math.max(0, Math.round(((parseFloat(insets[side]) || 0) - margins[side]) * pixels));
  }
});

// The address into `out` (UTF-8, `size` bytes with the terminating zero); 0 without a query
// string, -1 when it does not fit.
EM_JS(int, PageLinkWithQuery, (char* out, int size), {
  if (!window.location.search) return 0;
  var link = window.location.href;
  if (lengthBytesUTF8(link) + 1 > size) return -1;
  stringToUTF8(link, out, size);
  return 1;
});

EM_JS(void, PageQueryParameter, (const char* name, char* out, int size), {
  var value = new URLSearchParams(window.location.search).get(UTF8ToString(name)) || "";
  stringToUTF8(value, out, size);
});

EM_JS(int, WriteFetchedFontAtlas, (const char* path), {
  var bytes = Module["fontAtlas"];
  Module["fontAtlas"] = null;
  if (!bytes) return 0;
  try {
    FS.writeFile(UTF8ToString(path), new Uint8Array(bytes), { canOwn: true });
  } catch (e) {
    return 0;
  }
  return 1;
});

EM_JS(void, OpenInNewTab, (const char* url), {
  window.open(UTF8ToString(url), "_blank", "noopener");
});

EM_JS(void, SetPageState, (const char* state, const char* message), {
  if (typeof Module["onGameState"] === "function") Module["onGameState"](UTF8ToString(state), UTF8ToString(message));
});
EM_JS(void, MarkStage, (const char* name), {
  if (typeof performance !== "undefined" && performance.mark) performance.mark("snackasaurus-" + UTF8ToString(name));
});
// clang-format on

// clang-format off
EM_JS(int, MatchesScreenSize, (int width, int height), {
  return width == screen.width && height == screen.height ? 1 : 0;
});
// clang-format on

int Page::CanvasTargetWidth() { return CanvasPixels(0); }
int Page::CanvasTargetHeight() { return CanvasPixels(1); }
bool Page::IsScreenSize(int width, int height) { return MatchesScreenSize(width, height) != 0; }

Page::Insets Page::SafeAreaInsets() {
  int sides[4] = {};
  ReadSafeAreaInsets(sides);
  return {sides[0], sides[1], sides[2], sides[3]};
}

std::string Page::DeepLink() {
  char link[4096];
  return PageLinkWithQuery(link, sizeof link) == 1 ? std::string(link) : std::string();
}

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

std::string Page::QueryParameter(const char* name) {
  char value[64] = {};  // longer values are cut: the game reads only short names
  PageQueryParameter(name, value, static_cast<int>(sizeof value));
  return value;
}

bool Page::PlaceFetchedFontAtlas(const std::string& path) { return WriteFetchedFontAtlas(path.c_str()) != 0; }

void Page::InstallURLOpener() {
  Engine::Platform::SetURLOpener([](const std::string& url) {
    OpenInNewTab(url.c_str());
    return true;
  });
}

void Page::ReportRunning() { SetPageState("running", ""); }
void Page::ReportFirstFrame() { MarkStage("first-frame"); }
void Page::MarkStartStage(const char* name) { MarkStage(name); }
void Page::ReportFailure(const char* message) { SetPageState("failed", message); }

}  // namespace WebApp
