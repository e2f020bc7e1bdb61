#include <gtest/gtest.h>

#include "LevelFlowFixture.hpp"
#include "game/screens/summary/LevelTransitionPanel.hpp"

namespace {
using namespace LevelFlowTesting;

class TransitionTest : public LevelFlowTest {};

TEST_F(TransitionTest, TheFirstFrameHideAnnouncesNothingWhileARealTransitionRespawnsUnderTheCover) {
  Compose(MakeLevel());
  StartAndSettle();
  Seconds(1.0f);
  EXPECT_TRUE(IsHidden(*ui.transition));
  EXPECT_EQ(log->Count<LevelTransitionStarted>(), 0);
  EXPECT_EQ(log->Count<LevelTransitionFinished>(), 0);
  EXPECT_EQ(log->Count<PauseToggled>(), 0);

  log->Clear();
  const double declined = Engine::Time::SinceStart();
  ReviveDeclined().Invoke();
  ASSERT_TRUE(RunUntil([&] { return log->Count<LevelTransitionFinished>() == 1; }, 2.0f));
  EXPECT_EQ(
      log->Sequence({"LevelTransitionStarted", "LevelSpawned", "PauseToggled", "LevelTransitionFinished"}),
      (std::vector<std::string>{"LevelTransitionStarted", "LevelSpawned", "PauseToggled", "LevelTransitionFinished"}));
  EXPECT_FALSE(log->All<PauseToggled>().at(0)->IsPaused);
  EXPECT_GE(log->TimeOf("LevelTransitionStarted") - declined, 0.25 - 1e-6) << "only once the cover is up";
  EXPECT_TRUE(IsHidden(*ui.transition));
}

}  // namespace
