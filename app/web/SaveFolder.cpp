#include "app/web/SaveFolder.hpp"

#include <emscripten.h>
#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <system_error>
#include <utility>

#include "app/web/Page.hpp"

namespace WebApp {

namespace {

std::string mountedFolder;
bool loaded = false;
std::function<void()> onLoaded;
std::uint64_t lastSignature = 0;

void Fold(std::uint64_t& signature, std::uint64_t part) { signature = (signature ^ part) * 1099511628211ull; }

// Name, size and change time of every file in the folder, folded into one number.
std::uint64_t Signature() {
  std::uint64_t signature = 1469598103934665603ull;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(mountedFolder, ec)) {
    struct stat info {};
    if (stat(entry.path().c_str(), &info) != 0) continue;
    Fold(signature, std::hash<std::string>{}(entry.path().string()));
    Fold(signature, static_cast<std::uint64_t>(info.st_size));
    Fold(signature, static_cast<std::uint64_t>(info.st_mtim.tv_sec));
    Fold(signature, static_cast<std::uint64_t>(info.st_mtim.tv_nsec));
  }
  return signature;
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void snack_web_save_loaded() {
  Page::MarkStartStage("save-loaded");
  loaded = true;
  lastSignature = Signature();
  if (auto handler = std::move(onLoaded)) handler();
}

// clang-format off
EM_JS(void, MountAndLoad, (const char* folder), {
  var path = UTF8ToString(folder);
  FS.mkdirTree(path);
  try {
    FS.mount(IDBFS, {}, path);
  } catch (e) {
    console.warn("snackasaurus: no saved games in this browser (" + e + "); progress lasts until the page closes");
    Module["_snack_web_save_loaded"]();
    return;
  }
  FS.syncfs(true, function(error) {
    if (error) console.warn("snackasaurus: the saved game could not be read (" + error + "); starting afresh");
    Module["_snack_web_save_loaded"]();
  });
});

EM_JS(void, WriteToIndexedDb, (), {
  if (Module.snackSaving) {
    Module.snackSaveAgain = true;
    return;
  }
  Module.snackSaving = true;
  var done = function(error) {
    if (error) console.warn("snackasaurus: the game could not be saved (" + error + ")");
    if (Module.snackSaveAgain) {
      Module.snackSaveAgain = false;
      FS.syncfs(false, done);
    } else {
      Module.snackSaving = false;
    }
  };
  FS.syncfs(false, done);
});
// clang-format on

void SaveFolder::Mount(const std::string& folder, std::function<void()> loaded) {
  mountedFolder = folder;
  onLoaded = std::move(loaded);
  MountAndLoad(folder.c_str());
}

bool SaveFolder::Loaded() { return loaded; }

void SaveFolder::PersistIfChanged() {
  if (!loaded) return;
  const std::uint64_t signature = Signature();
  if (signature == lastSignature) return;
  lastSignature = signature;
  WriteToIndexedDb();
}

void SaveFolder::Persist() {
  if (!loaded) return;
  lastSignature = Signature();
  WriteToIndexedDb();
}

}  // namespace WebApp
