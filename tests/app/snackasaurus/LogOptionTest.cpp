#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

#include "app/snackasaurus/Options.hpp"
#include "tests/support/Shell.hpp"

namespace fs = std::filesystem;

TEST(LogOptionTest, EachLogOptionNamesAChannelWhoseDebugLinesShow) {
  const App::CommandLine line = App::ParseCommandLine({"--headless", "--log", "haptics", "--log=ads"});
  ASSERT_TRUE(line.options) << line.err;
  EXPECT_EQ(line.options->logChannels, (std::vector<std::string>{"haptics", "ads"}));
  EXPECT_EQ(line.options->frames, -1) << "a channel takes one value, not what follows it";
  EXPECT_EQ(App::ParseCommandLine({"--log"}).exitCode, 2) << "a channel is needed";
}

// What the desktop would have vibrated, as a player launching the first item would feel it.
TEST(LogOptionTest, TheHapticsChannelShowsWhatTheDesktopWouldHaveVibrated) {
  const fs::path dir = fs::temp_directory_path() / ("snack-haptics-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  // Accept the policy, play, then slide the waiting item a little and let it go (points of 540 x 960).
  const std::string script =
      "frames 30; tap 270 680; frames 90; tap 270 740; frames 40; down 270 763; "
      "move 240 763 10; up 240 763; frames 20";
  const std::string cmd = std::string(SNACK_GAME_EXE) + " --screenshot '" + (dir / "shot.png").string() +
                          "' --script '" + script + "' --seed 3 --data-dir '" + dir.string() + "' --log haptics";
  const TestSupport::ShellRun run = TestSupport::RunShell(cmd);
  ASSERT_EQ(run.status, 0) << run.output;
  const std::string& out = run.output;
  fs::remove_all(dir);
  if (out.find("screenshot:") == std::string::npos) GTEST_SKIP() << "no offscreen drawing here: " << out;
  EXPECT_NE(out.find("haptics: Selection 10ms at "), std::string::npos) << out;
}
