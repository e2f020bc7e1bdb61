#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/store/Store.hpp"

namespace fs = std::filesystem;

// The game binary, run as a player's machine would: a headless run leaves a store holding both sets.
TEST(HeadlessRunTest, LeavesAStoreWithBothSavableSets) {
  const fs::path dir = fs::temp_directory_path() / ("snack-headless-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  const std::string cmd = std::string(SNACK_GAME_EXE) + " --headless --frames 30 --seed 3 --data-dir '" +
                          dir.string() + "' > /dev/null";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  auto store = Engine::Store::Open(dir / "store.db");
  const std::string settings = store->GetString("DefaultSettings");
  const std::string state = store->GetString("DefaultGameState");
  EXPECT_NE(settings.find("AudioSettingSavable"), std::string::npos) << settings;
  EXPECT_NE(settings.find("VibrationsSettingSavable"), std::string::npos) << settings;
  EXPECT_FALSE(state.empty());
  EXPECT_EQ(state.front(), '[');
  store.reset();
  fs::remove_all(dir);
}
