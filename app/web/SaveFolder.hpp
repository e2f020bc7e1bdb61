#pragma once
#include <functional>
#include <string>

namespace WebApp {

// The saved game in a browser. The store's SQLite file lives in Emscripten's in-memory file
// system; this keeps its folder mirrored in the page's IndexedDB, so the game survives a reload.
//
// Reading it back is asynchronous: Mount starts it, and Loaded() turns true once the folder holds
// what was saved (or, when the browser refuses storage, an empty folder: the game then starts
// fresh and keeps its progress only until the page closes, saying so on the console).
class SaveFolder {
 public:
  // `loaded` runs once the folder is back (at once, inside Mount, when the browser has no storage).
  static void Mount(const std::string& folder, std::function<void()> loaded = {});
  static bool Loaded();
  // Writes the folder to IndexedDB when a file in it changed since the last write; a write still
  // running is followed by one more. Cheap enough to call every frame.
  static void PersistIfChanged();
  // Writes it now (the page is being hidden or left).
  static void Persist();
};

}  // namespace WebApp
