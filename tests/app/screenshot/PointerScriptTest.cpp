#include <gtest/gtest.h>

#include <limits>

#include "app/snackasaurus/screenshot/PointerScript.hpp"

namespace {

using App::ParsePointerScript;
using App::ScriptStep;
using Kind = App::ScriptStep::Kind;

TEST(PointerScriptTest, ReadsEveryKindOfStepInOrder) {
  std::string error;
  const auto steps =
      ParsePointerScript("down 270 760; move 200 760 12;frames 5\nup 200.5 760 ; tap 10 20; shot a.png;", error);
  ASSERT_TRUE(steps) << error;
  ASSERT_EQ(steps->size(), 6u);
  EXPECT_EQ((*steps)[0].kind, Kind::Down);
  EXPECT_EQ((*steps)[0].point, Engine::Vector2(270, 760));
  EXPECT_EQ((*steps)[1].kind, Kind::Move);
  EXPECT_EQ((*steps)[1].frames, 12);
  EXPECT_EQ((*steps)[2].kind, Kind::Frames);
  EXPECT_EQ((*steps)[2].frames, 5);
  EXPECT_EQ((*steps)[3].kind, Kind::Up);
  EXPECT_FLOAT_EQ((*steps)[3].point.x, 200.5f);
  EXPECT_EQ((*steps)[4].kind, Kind::Tap);
  EXPECT_EQ((*steps)[5].kind, Kind::Shot);
  EXPECT_EQ((*steps)[5].path, "a.png");
  // down 1 + move 12 + frames 5 + up 1 + tap 2; a shot takes no frame.
  EXPECT_EQ(App::ScriptFrameCount(*steps), 21);

  const auto empty = ParsePointerScript("  ;\n ", error);
  ASSERT_TRUE(empty) << error;
  EXPECT_TRUE(empty->empty());
}

TEST(PointerScriptTest, RejectsABadStepNamingItAndWhatIsWrong) {
  struct Case {
    const char* script;
    const char* mentions;
  } cases[] = {
      {"down 270", "step 1"},
      {"frames 3; down 600 100", "inside the 540 x 960 window"},
      {"down 10 -5", "inside"},
      {"up 10 970", "inside"},
      {"down 1 2 3", "only a point"},
      {"frames 0", "at least 1"},
      {"frames ten", "frames"},
      {"move 10 10 0", "at least 1"},
      {"jump 1 2", "unknown step 'jump'"},
      {"shot", "file name"},
      {"down nan 4", "inside"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(ParsePointerScript(c.script, error)) << c.script;
    EXPECT_NE(error.find(c.mentions), std::string::npos) << c.script << ": " << error;
  }
}

// Every step may be long, but the script as a whole has a limit too: its frame count must stay a
// number (thousands of long steps would wrap it round).
TEST(PointerScriptTest, RejectsAScriptLongerThanAMillionFramesInAll) {
  std::string script;
  for (int i = 0; i < 2200; ++i) script += "frames 1000000;";
  std::string error;
  EXPECT_FALSE(ParsePointerScript(script, error));
  EXPECT_NE(error.find("in all"), std::string::npos) << error;
  EXPECT_TRUE(ParsePointerScript("frames 999999; move 10 10 1", error)) << error;

  std::vector<ScriptStep> steps(3);
  for (ScriptStep& step : steps) step.frames = 2000000000;
  EXPECT_EQ(ScriptFrameCount(steps), std::numeric_limits<int>::max());
}

// A person reads a picture from its top-left; the engine counts pixels from the bottom-left, and a
// screen of another size scales.
TEST(PointerScriptTest, PointsTurnIntoEngineScreenPixels) {
  EXPECT_EQ(App::ScriptPointToScreen({0, 0}, 540, 960), Engine::Vector2(0, 960));
  EXPECT_EQ(App::ScriptPointToScreen({270, 760}, 540, 960), Engine::Vector2(270, 200));
  EXPECT_EQ(App::ScriptPointToScreen({540, 960}, 1080, 1920), Engine::Vector2(1080, 0));
}

}  // namespace
