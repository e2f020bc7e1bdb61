#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/gl/EglOffscreenContext.hpp"
#include "tests/support/Shell.hpp"

namespace fs = std::filesystem;

namespace {

using GameRun = TestSupport::ShellRun;

GameRun RunGame(const std::string& arguments, const std::string& prefix = "") {
  return TestSupport::RunShell(prefix + std::string(SNACK_GAME_EXE) + " " + arguments);
}

// The width and height a PNG file says it has; 0, 0 when it is no PNG.
std::pair<int, int> PngSize(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  unsigned char head[24] = {};
  if (!in.read(reinterpret_cast<char*>(head), sizeof head)) return {0, 0};
  const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (!std::equal(signature, signature + 8, head)) return {0, 0};
  auto be = [&](int at) { return (head[at] << 24) | (head[at + 1] << 16) | (head[at + 2] << 8) | head[at + 3]; };
  return {be(16), be(20)};
}

class CommandLine : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string why;
    if (!Engine::Gl::EglOffscreenContext::Create(why)) GTEST_SKIP() << "no offscreen OpenGL ES here: " << why;
    dir = fs::temp_directory_path() / ("snack-shot-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  std::string Common() const { return "--seed 5 --data-dir '" + (dir / "store").string() + "'"; }
  fs::path dir;
};

// With no display at all: the picture is written where asked, at the window's size, with the
// script's shots along the way.
TEST_F(CommandLine, WritesTheScreenshotAndTheScriptsShotsWithNoDisplay) {
  const fs::path last = dir / "last.png", early = dir / "early.png";
  const GameRun run = RunGame("--screenshot '" + last.string() + "' --frames 40 --script 'frames 10; shot " +
                              early.string() + "; tap 270 660' " + Common() + " < /dev/null");
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(PngSize(early), std::make_pair(540, 960));
  EXPECT_EQ(PngSize(last), std::make_pair(540, 960));
  EXPECT_NE(run.output.find("after 40 frames"), std::string::npos) << run.output;
}

TEST_F(CommandLine, ABadScriptOrAnUnwritablePlaceFailsWithAReasonAndNoPicture) {
  const fs::path picture = dir / "shot.png";
  GameRun run = RunGame("--screenshot '" + picture.string() + "' --script 'down 270' " + Common());
  EXPECT_EQ(run.status, 2) << run.output;
  EXPECT_NE(run.output.find("script step 1"), std::string::npos) << run.output;
  EXPECT_FALSE(fs::exists(picture));

  // Fewer frames than the script plays: neither cut short nor ignored, but refused.
  run = RunGame("--screenshot '" + picture.string() + "' --frames 5 --script 'frames 10' " + Common());
  EXPECT_EQ(run.status, 2) << run.output;
  EXPECT_NE(run.output.find("the script runs 10 frames, more than --frames 5"), std::string::npos) << run.output;
  EXPECT_FALSE(fs::exists(picture));

  run = RunGame("--screenshot '" + (dir / "no-such-folder" / "shot.png").string() + "' --frames 2 " + Common());
  EXPECT_EQ(run.status, 1) << run.output;
  EXPECT_NE(run.output.find("cannot write"), std::string::npos) << run.output;
}

// Without a display the window mode says how to get one instead of failing silently.
TEST_F(CommandLine, TheWindowWithoutADisplaySaysHowToGetOne) {
  const GameRun run = RunGame("--frames 1 " + Common(), "env -u DISPLAY -u WAYLAND_DISPLAY ");
  EXPECT_EQ(run.status, 1) << run.output;
  EXPECT_NE(run.output.find("cannot open a window"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("xvfb-run"), std::string::npos) << run.output;
}

}  // namespace
