#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "app/snackasaurus/window/FocusPause.hpp"
#include "engine/core/Scene.hpp"
#include "engine/store/Store.hpp"
#include "game/framework/save/Prefs.hpp"
#include "game/framework/save/TestHooks.hpp"

namespace fs = std::filesystem;

namespace {

// A phone may end a game in the background without warning: what was written before the game lost
// focus must be on disk by then. The child writes, maybe loses focus, and dies without closing.
TEST(FocusPauseTest, LosingFocusPutsTheWritesOnDiskBeforeTheProcessCanDie) {
  struct Case {
    bool losesFocus;
    bool survives;
  } cases[] = {{true, true}, {false, false}};
  for (const Case& c : cases) {
    const fs::path dir = fs::temp_directory_path() / ("snack-focus-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      Engine::Store::SetDefault(Engine::Store::Open(dir / "store.db"));
      SaveSystem::Internal::ResetForTests();
      Prefs::SetInt("written", 7);
      App::FocusPause pause(nullptr);
      if (c.losesFocus) pause.OnFocusChanged(false);
      _exit(0);  // killed: no destructor closes the store
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    auto store = Engine::Store::Open(dir / "store.db");
    EXPECT_EQ(store->GetInt("written", -1), c.survives ? 7 : -1) << (c.losesFocus ? "after losing focus" : "in focus");
    store.reset();
    fs::remove_all(dir);
  }
}

TEST(FocusPauseTest, SoundHoldsSilentlyWhileAwayAndComesBackOnReturn) {
  Engine::Store::SetDefault(Engine::Store::OpenInMemory());
  Engine::Scene scene;
  auto& audio = scene.AddSystem<Engine::AudioSystem>(Engine::AudioBackendKind::None);
  App::FocusPause pause(&audio);
  pause.OnFocusChanged(false);
  EXPECT_TRUE(audio.Paused());
  EXPECT_EQ(audio.MasterVolume(), 0.0f);
  pause.OnFocusChanged(true);
  EXPECT_FALSE(audio.Paused());
  EXPECT_EQ(audio.MasterVolume(), 1.0f);
  Engine::Store::SetDefault(nullptr);
}

}  // namespace
