#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "GameShotFixture.hpp"
#include "app/snackasaurus/screenshot/PointerScript.hpp"
#include "app/snackasaurus/screenshot/UiLookup.hpp"
#include "engine/gl/PngFile.hpp"

namespace {

class ScriptedUi : public ShotTesting::GameShotTest {
 protected:
  // Plays a script; false with the reason when a step failed.
  bool Play(const std::string& script) {
    why.clear();
    const auto steps = App::ParsePointerScript(script, why);
    if (!steps) return false;
    return game->Run(*steps, why);
  }
  bool Says(const std::string& part) const { return why.find(part) != std::string::npos; }

  std::string why;
};

TEST_F(ScriptedUi, PressAndExpectFindUiObjectsByNameAndFailSayingWhy) {
  Start(0);
  if (!game) return;
  // A fresh save: the privacy policy covers everything, the home panel waits behind it.
  EXPECT_FALSE(Play("frames 30; expect HomePanel/PlayButton"));
  EXPECT_TRUE(Says("'HomePanel/PlayButton' is not shown")) << why;
  EXPECT_FALSE(Play("press PlayButton"));
  EXPECT_TRUE(Says("press PlayButton after 30 frames")) << why;
  EXPECT_FALSE(Play("press NoSuchButton"));
  EXPECT_TRUE(Says("no object named 'NoSuchButton'")) << why;
  EXPECT_FALSE(Play("press PolicyPanel")) << "a panel is shown but is no control";
  EXPECT_TRUE(Says("not a control")) << why;

  ASSERT_TRUE(
      Play("expect PolicyPanel; press AcceptButton; frames 90; expect HomePanel/PlayButton; press PlayButton; "
           "frames 60; expect LevelPanel"))
      << why;
  EXPECT_FALSE(Play("expect HomePanel"));
  EXPECT_TRUE(Says("not shown")) << why;
}

TEST_F(ScriptedUi, AShotBeforeAnyFrameShowsWhatAPlayerSeesFirst) {
  Start(0);
  if (!game) return;
  const std::filesystem::path picture = std::filesystem::path(::testing::TempDir()) / "before-first-frame.png";
  ASSERT_TRUE(Play("shot " + picture.string())) << why;
  EXPECT_EQ(game->FramesRun(), 1) << "the first frame is played, so that the panels have hidden themselves";
  const auto drawn = game->Picture();
  ASSERT_TRUE(drawn);
  Keep(*drawn, "before-first-frame.png");
  // Of the panels only the policy shows; as built, before that frame, every panel was drawn at once.
  std::string why;
  EXPECT_TRUE(App::FindShownUi(game->Scene(), "PolicyPanel", why)) << why;
  for (const char* hidden : {"HomePanel", "FakeAdPanel", "DesktopAdvertPanel", "AdsMessages"})
    EXPECT_FALSE(App::FindShownUi(game->Scene(), hidden, why)) << hidden;
  EXPECT_TRUE(std::filesystem::exists(picture));
  std::filesystem::remove(picture);
}

}  // namespace
