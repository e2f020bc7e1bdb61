#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/store/Store.hpp"
#include "tests/support/Shell.hpp"

namespace fs = std::filesystem;

// The game binary, run as a player's machine would: a headless run leaves a store holding both sets.
TEST(HeadlessRunTest, LeavesAStoreWithBothSavableSets) {
  const fs::path dir = fs::temp_directory_path() / ("snack-headless-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  const std::string cmd =
      std::string(SNACK_GAME_EXE) + " --headless --frames 30 --seed 3 --data-dir '" + dir.string() + "' > /dev/null";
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

namespace {

using Outcome = TestSupport::ShellRun;

Outcome RunGame(const std::string& arguments) {
  return TestSupport::RunShell(std::string(SNACK_GAME_EXE) + " " + arguments);
}

}  // namespace

TEST(HeadlessRunTest, ExitStatusesOfTheCommandLine) {
  const Outcome version = RunGame("--version");
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.output.rfind("snackasaurus ", 0), 0u) << version.output;

  const Outcome bad = RunGame("--no-such-option");
  EXPECT_EQ(bad.status, 2);
  EXPECT_NE(bad.output.find("--no-such-option"), std::string::npos) << bad.output;
  EXPECT_NE(bad.output.find("Usage:"), std::string::npos) << bad.output;
}

// The template gameplay is a scene of its own, reached from the command line.
TEST(HeadlessRunTest, TheTemplateModeRunsWithoutTheTable) {
  const fs::path dir = fs::temp_directory_path() / ("snack-template-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  const Outcome run = RunGame("--mode template --headless --frames 120 --data-dir '" + dir.string() + "'");
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("headless: ran 120 frames"), std::string::npos) << run.output;
  fs::remove_all(dir);
}

// The sim's output is its level lines; the services' per-run lines stay out unless asked for.
TEST(HeadlessRunTest, TheSimIsQuietByDefault) {
  const Outcome quiet = RunGame("sim --levels 1 --runs 1 --seed 2");
  ASSERT_EQ(quiet.status, 0) << quiet.output;
  EXPECT_EQ(quiet.output.find("ads:"), std::string::npos) << quiet.output;

  const Outcome told = RunGame("sim --levels 1 --runs 1 --seed 2 --log-level info");
  ASSERT_EQ(told.status, 0) << told.output;
  EXPECT_NE(told.output.find("ads:"), std::string::npos) << told.output;
}
