#include <gtest/gtest.h>

#include "app/snackasaurus/Options.hpp"
#include "game/framework/Version.hpp"

using App::Mode;
using App::ParseOptions;

TEST(OptionsTest, ReadsTheFlagsOfEachMode) {
  std::string error;
  auto o = ParseOptions({"--headless", "--frames", "120", "--seed", "7", "--data-dir", "/tmp/x"}, error);
  ASSERT_TRUE(o) << error;
  EXPECT_EQ(o->mode, Mode::Headless);
  EXPECT_EQ(o->frames, 120);
  EXPECT_EQ(*o->seed, 7u);
  EXPECT_EQ(o->dataDir, "/tmp/x");

  o = ParseOptions({"sim", "--levels", "3-9", "--runs", "5", "--seed", "1"}, error);
  ASSERT_TRUE(o) << error;
  EXPECT_EQ(o->mode, Mode::Sim);
  EXPECT_EQ(o->firstLevel, 3);
  EXPECT_EQ(o->lastLevel, 9);
  EXPECT_EQ(o->runs, 5);

  o = ParseOptions({"--mode", "template", "--headless"}, error);
  ASSERT_TRUE(o) << error;
  EXPECT_EQ(o->sceneMode, "template");
  o = ParseOptions({"--headless"}, error);
  ASSERT_TRUE(o) << error;
  EXPECT_EQ(o->sceneMode, "game") << "the table unless told otherwise";

  o = ParseOptions({"sim", "--jobs", "3", "--report", "r.html"}, error);
  ASSERT_TRUE(o) << error;
  EXPECT_EQ(o->jobs, 3);
  EXPECT_EQ(o->reportPath, "r.html");

  o = ParseOptions({"levels", "check", "some/dir"}, error);
  ASSERT_TRUE(o) << error;
  EXPECT_EQ(o->mode, Mode::LevelsCheck);
  EXPECT_EQ(o->levelsDir, "some/dir");
  o = ParseOptions({"levels", "check"}, error);
  ASSERT_TRUE(o) << error;
  EXPECT_TRUE(o->levelsDir.empty()) << "the game's own levels";

  for (const auto& line : {std::vector<std::string>{"save", "show", "--data-dir", "/tmp/s"},
                           std::vector<std::string>{"--data-dir", "/tmp/s", "save", "show"}}) {
    o = ParseOptions(line, error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->mode, Mode::SaveShow);
    EXPECT_EQ(o->dataDir, "/tmp/s");
  }
  o = ParseOptions({"save", "set", "LevelIndexSavable", "12"}, error);
  ASSERT_TRUE(o) << error;
  EXPECT_EQ(o->mode, Mode::SaveSet);
  EXPECT_EQ(o->saveKey, "LevelIndexSavable");
  EXPECT_EQ(o->saveValue, "12");

  o = ParseOptions({"--screenshot", "a.png"}, error);
  ASSERT_TRUE(o) << error;
  EXPECT_EQ(o->mode, Mode::Screenshot);
  EXPECT_EQ(o->frames, -1) << "the screenshot run picks its default from the script";
}

TEST(OptionsTest, RejectsBadCommandLinesWithAReason) {
  struct Case {
    std::vector<std::string> args;
    const char* mentions;
  } cases[] = {
      {{"--frames"}, "--frames"},
      {{"--frames", "ten"}, "ten"},
      {{"--frames", "-3"}, "-3"},
      {{"--seed", "99999999999"}, "--seed"},
      {{"sim", "--levels", "9-3"}, "9-3"},
      {{"save"}, "subcommand"},
      {{"save", "set", "LevelIndexSavable"}, "VALUE"},
      {{"levels"}, "subcommand"},
      {{"--levels", "1-2"}, "--levels"},  // only for sim
      {{"--bogus"}, "--bogus"},
      {{"--headless", "--script", "tap 1 1"}, "--screenshot"},  // a script would be ignored
      {{"sim", "--jobs", "0"}, "--jobs"},
      {{"--mode", "table"}, "--mode"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(ParseOptions(c.args, error)) << c.args[0];
    EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
  }
}

TEST(OptionsTest, TakesValuesAfterAnEqualsSignAndSharedOptionsAfterTheSubcommand) {
  std::string error;
  auto o = ParseOptions({"--headless", "--frames=5", "--log-level=debug"}, error);
  ASSERT_TRUE(o) << error;
  EXPECT_EQ(o->mode, Mode::Headless);
  EXPECT_EQ(o->frames, 5);
  EXPECT_EQ(o->logLevel, "debug");

  o = ParseOptions({"sim", "--levels=7", "--data-dir", "/tmp/y", "--content-dir", "/tmp/c"}, error);
  ASSERT_TRUE(o) << error;
  EXPECT_EQ(o->mode, Mode::Sim);
  EXPECT_EQ(o->firstLevel, 7);
  EXPECT_EQ(o->lastLevel, 7);
  EXPECT_EQ(o->dataDir, "/tmp/y");
  EXPECT_EQ(o->contentDir, "/tmp/c");
  EXPECT_FALSE(o->seed);
}

TEST(OptionsTest, HelpAndVersionPrintAndSucceedBadLinesFailWithTheUsage) {
  const App::CommandLine help = App::ParseCommandLine({"--help"});
  EXPECT_FALSE(help.options);
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_NE(help.out.find("--screenshot"), std::string::npos) << help.out;
  EXPECT_NE(help.out.find("sim"), std::string::npos) << help.out;

  // The subcommand's own help, not the game's.
  const App::CommandLine simHelp = App::ParseCommandLine({"sim", "--help"});
  EXPECT_EQ(simHelp.exitCode, 0);
  EXPECT_NE(simHelp.out.find("--runs"), std::string::npos) << simHelp.out;
  EXPECT_EQ(simHelp.out.find("--screenshot"), std::string::npos) << simHelp.out;

  const App::CommandLine version = App::ParseCommandLine({"--version"});
  EXPECT_EQ(version.exitCode, 0);
  EXPECT_EQ(version.out, "snackasaurus " + std::string(GameVersion()) + "\n");

  for (const std::vector<std::string>& args :
       std::vector<std::vector<std::string>>{{"--bogus"}, {"sim", "--bogus"}, {"--log-level", "loud"}, {"stray"}}) {
    const App::CommandLine bad = App::ParseCommandLine(args);
    EXPECT_FALSE(bad.options) << args.back();
    EXPECT_EQ(bad.exitCode, 2) << args.back();
    EXPECT_NE(bad.err.find(args.back()), std::string::npos) << bad.err;
    EXPECT_NE(bad.err.find("Usage:"), std::string::npos) << bad.err;
  }
}

TEST(OptionsTest, ReadsTheScreenShapeTheNotchTheDeepLinkAndTheAnalyticsReport) {
  std::string error;
  auto o = ParseOptions({"--screenshot", "a.png", "--size", "1080x2340", "--notch", "90,40", "--deep-link",
                         "snackasaurus://open?campaign=x"},
                        error);
  ASSERT_TRUE(o) << error;
  EXPECT_EQ(o->width, 1080);
  EXPECT_EQ(o->height, 2340);
  EXPECT_EQ(o->notchTop, 90);
  EXPECT_EQ(o->notchBottom, 40);
  EXPECT_EQ(o->deepLink, "snackasaurus://open?campaign=x");
  o = ParseOptions({"--notch", "120"}, error);
  ASSERT_TRUE(o) << error;
  EXPECT_EQ(o->notchTop, 120);
  EXPECT_EQ(o->notchBottom, 0);
  o = ParseOptions({"analytics", "--data-dir", "/tmp/y"}, error);
  ASSERT_TRUE(o) << error;
  EXPECT_EQ(o->mode, Mode::Analytics);
  EXPECT_EQ(o->dataDir, "/tmp/y");

  for (const std::vector<std::string>& bad : std::vector<std::vector<std::string>>{{"--size", "1080"},
                                                                                   {"--size", "1080x"},
                                                                                   {"--size", "0x100"},
                                                                                   {"--size", "x100"},
                                                                                   {"--size", "10000x100"},
                                                                                   {"--notch", "-1"},
                                                                                   {"--notch", "9,a"},
                                                                                   {"analytics", "--frames", "3"}}) {
    EXPECT_FALSE(ParseOptions(bad, error)) << bad[0] << " " << bad[1];
    EXPECT_FALSE(error.empty());
  }
}
