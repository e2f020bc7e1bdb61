#include <gtest/gtest.h>

#include "app/snackasaurus/Options.hpp"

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
      {{"--levels", "1-2"}, "--levels"},  // only for sim
      {{"--bogus"}, "--bogus"},
      {{"--headless", "--script", "tap 1 1"}, "--screenshot"},  // a script would be ignored
      {{"sim", "--jobs", "0"}, "--jobs"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(ParseOptions(c.args, error)) << c.args[0];
    EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
  }
}
