#pragma once
#include <functional>
#include <string>

namespace WebApp {

// The page around the game's canvas.
class Page {
 public:
  // Size the canvas's drawing buffer should have: its size on the page in device pixels (at most
  // twice its CSS pixels, to keep phones with dense screens fast). The page sizes the canvas the same
  // way before the game starts (web/index.html).
  static int CanvasTargetWidth();
  static int CanvasTargetHeight();
  // Whether a size in pixels is exactly the screen's (in the browser's screen units).
  static bool IsScreenSize(int width, int height);

  // How far notches, rounded corners and a home bar reach into the canvas, in drawing-buffer pixels:
  // the page's CSS safe-area insets (env(safe-area-inset-*)) less the margin between the canvas and
  // the screen's edge. All 0 on a desktop.
  struct Insets {
    int top = 0, right = 0, bottom = 0, left = 0;
    bool operator==(const Insets&) const = default;
  };
  static Insets SafeAreaInsets();

  // The page's address when it carries a query string ("...?campaign=x"): the link the game was
  // opened with. Empty without one, or when it is too long to be a link.
  static std::string DeepLink();

  // Called when the page is hidden (another tab, the phone's home screen) and shown again.
  // Browsers stop a hidden page's frames, so the game is simply frozen meanwhile.
  static void OnVisibilityChanged(std::function<void(bool visible)> handler);
  // Called when the page is about to be left or reloaded (some browsers do that without hiding it).
  static void OnLeaving(std::function<void()> handler);

  // The value of a parameter of the page's address ("?mode=template"), or empty.
  static std::string QueryParameter(const char* name);

  // Writes the page's copy of the font's baked atlas (web/index.html fetches it beside the module)
  // to `path` when it has come in; false when it has not (or there was none), and the game draws
  // the atlas itself, the same.
  static bool PlaceFetchedFontAtlas(const std::string& path);

  // Links open in a new tab; only those the platform allows (https, mailto).
  static void InstallURLOpener();

  // Tells the page (and the smoke test) that the game draws: hides the loading note.
  static void ReportRunning();
  // Marks the end of the first frame that drew the game (a performance mark the page's start-up
  // measurement reads; the browser presents what the frame drew as the frame ends).
  static void ReportFirstFrame();
  // Marks a step of the start ("snackasaurus-NAME"), which the start-up measurement breaks the
  // time to the first frame down by.
  static void MarkStartStage(const char* name);
  // Shows a message on the page instead of the game.
  static void ReportFailure(const char* message);
};

}  // namespace WebApp
