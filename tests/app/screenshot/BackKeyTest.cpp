#include <gtest/gtest.h>

#include "GameShotFixture.hpp"
#include "app/snackasaurus/window/BackKey.hpp"
#include "game/framework/events/Records.hpp"
#include "game/screens/home/HomePanel.hpp"
#include "game/screens/level/LevelPanel.hpp"

namespace ShotTesting {
namespace {

using BackKey = GameShotTest;

// Esc in the window is the phone's back key: it presses the open panel's back button, and only one
// that a finger could press now.
TEST_F(BackKey, AbandonsTheLevelBeingPlayedAndDoesNothingOnTheHomeScreen) {
  Start(4);
  if (IsSkipped()) return;
  AcceptPolicy();
  const auto before = Orvel::Event<LevelFinished>::Last();
  EXPECT_FALSE(App::PressBack(game->Scene())) << "the home screen has no back button";
  Frames(2);
  EXPECT_EQ(Orvel::Event<LevelFinished>::Last(), before);

  PressPlay();
  auto* level = game->Scene().FindObjectOfType<LevelPanel>(true);
  ASSERT_NE(level, nullptr);
  ASSERT_TRUE(level->backButton);
  ASSERT_TRUE(level->backButton->gameObject().ActiveInHierarchy()) << "the level is being played";
  EXPECT_TRUE(App::PressBack(game->Scene()));
  const auto finished = Orvel::Event<LevelFinished>::Last();
  ASSERT_NE(finished, before);
  EXPECT_EQ(finished->LevelResult, LevelResult::Exited);
  EXPECT_EQ(finished->LevelIndex, 4);

  // The transition runs back to the same level's home screen.
  Seconds(4.0f);
  auto* home = game->Scene().FindObjectOfType<HomePanel>(true);
  ASSERT_NE(home, nullptr);
  EXPECT_TRUE(home->content->gameObject().ActiveInHierarchy()) << "home again";
  EXPECT_FALSE(App::PressBack(game->Scene()));
}

}  // namespace
}  // namespace ShotTesting
