/*
 * Plays the template gameplay, where buttons add score and progress or fail the level, through the
 * home, level, revive and summary panels. The first group of tests covers the level itself: its
 * requirement, its end, its revival and its replay. ChainTest covers what follows the summary: the
 * reward panel, the transition, the rating prompt and the interstitial advert must not cover one
 * another. Saved values are set before Start, and Play needs the home panel, so a test first waits
 * for the transition back.
 */
#include <gtest/gtest.h>

#include "RewardsFixture.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"
#include "game/ads/InterstitialAdPlacement.hpp"
#include "game/gameplay/levels/LevelsManager.hpp"
#include "game/meta/rating/RatePanel.hpp"
#include "game/meta/rewards/RewardPanel.hpp"
#include "game/screens/home/HomePanel.hpp"
#include "game/screens/level/LevelPanel.hpp"
#include "game/screens/level/LevelProgressBar.hpp"
#include "game/screens/revive/RevivePanel.hpp"
#include "game/screens/summary/LevelSummaryPanel.hpp"
#include "game/screens/template/HypercasualTemplateExample.hpp"

namespace {
using namespace RewardsTesting;

// The template gameplay's own scene, played through the pointer.
class TemplateTest : public RewardsTest {
 protected:
  // A test that wants another level or meter calls SetSaved before this, so that the scene starts
  // from those values.
  void Start() {
    ComposeTemplate();
    Frames(1);
    ASSERT_TRUE(RunUntil([&] { return IsShown(*ui.home); }, 1.0f));
    Seconds(2.0f);  // the advert SDK starts and loads its first adverts
  }
  void Play() {
    // After a transition the home panel may still be on its way in, and a tap before it is shown
    // would miss the button.
    ASSERT_TRUE(RunUntil([&] { return IsShown(*ui.home); }, 2.0f));
    TapOn(ui.home->playButton);
    ASSERT_TRUE(RunUntil([&] { return IsShown(*templ.gameplay); }, 1.0f));
  }
  void PressProgress() { TapOn(templ.gameplay->addProgressButton); }
  void PressScore() { TapOn(templ.gameplay->addScoreButton); }
  std::string HomeLevelLabel() const {
    return ui.home->content->transform().Find("LevelNumber")->gameObject().GetComponent<Engine::Text>()->text;
  }
};

TEST_F(TemplateTest, TheSceneHoldsNeitherTheTableNorTheLevelManager) {
  Start();
  // The parts lookup leaves what the scene lacks at null, which is how the absence of the table is
  // seen here.
  EXPECT_EQ(table.levels, nullptr);
  EXPECT_EQ(table.game, nullptr);
  EXPECT_EQ(table.spawner, nullptr);
  ASSERT_NE(templ.gameplay, nullptr);
  ASSERT_NE(templ.progress, nullptr);
  Play();
  EXPECT_EQ(log->Count<LevelStarted>(), 1) << "one start, one LevelStarted";
  const auto started = log->All<LevelStarted>()[0];
  EXPECT_EQ(started->LevelIndex, 0);
  // The first level, index 0, asks for 10 progress at difficulty 0.1. Both grow with the level:
  // index 1 asks for 20 and index 4 for 50.
  EXPECT_EQ(started->RequiredProgress, 10);
  EXPECT_FLOAT_EQ(started->Difficulty, 0.1f);
  EXPECT_TRUE(IsShown(*ui.level));
}

TEST_F(TemplateTest, TheFifthLevelNeedsFiftyPointsOfProgress) {
  SetSaved(4, 0, 0);
  Start();
  Play();
  const auto started = log->All<LevelStarted>().back();
  EXPECT_EQ(started->LevelIndex, 4);
  EXPECT_EQ(started->RequiredProgress, 50);
  EXPECT_FLOAT_EQ(started->Difficulty, 0.5f);
  // A press adds 5, so nine give 45 of 50: not finished, and the bar at 0.9. The tenth press
  // reaches 50.
  for (int i = 0; i < 9; ++i) PressProgress();
  EXPECT_EQ(log->Count<LevelFinished>(), 0);
  // Gives the bar time to move to its new value before it is read.
  Seconds(0.6f);
  EXPECT_FLOAT_EQ(templ.progress->GetSlider()->Value(), 0.9f);
  PressProgress();
  ASSERT_EQ(log->Count<LevelFinished>(), 1);
  EXPECT_EQ(log->All<LevelFinished>()[0]->LevelIndex, 4);
}

TEST_F(TemplateTest, PressesAfterTheLevelHasFinishedDoNotFinishItAgain) {
  Start();
  Play();
  // A score press adds 10 points and no progress, so the level ends with the second progress press
  // at 5 + 5 = 10.
  PressScore();
  PressProgress();
  PressProgress();
  ASSERT_EQ(log->Count<LevelFinished>(), 1);
  const auto progress = log->All<LevelProgressAdded>();
  ASSERT_EQ(progress.size(), 2u);
  EXPECT_EQ(progress[1]->Progress, 5);
  EXPECT_EQ(progress[1]->TotalProgress, 10);
  EXPECT_EQ(progress[1]->RequiredProgress, 10);
  EXPECT_EQ(log->All<LevelFinished>()[0]->LevelResult, LevelResult::Completed);
  EXPECT_EQ(log->All<LevelFinished>()[0]->TotalScore, 10);
  // The summary is still appearing and takes no touches yet: these presses reach the template's buttons.
  PressProgress();
  // Failing a level that is already completed must not send a second result.
  TapOn(templ.gameplay->failButton);
  PressScore();
  EXPECT_EQ(log->Count<LevelFinished>(), 1);
  EXPECT_EQ(log->Count<LevelProgressAdded>(), 2);
  EXPECT_EQ(log->All<ScoreAdded>().back()->TotalScore, 10) << "the score the summary credits stays the level's";
}

TEST_F(TemplateTest, AFailedLevelRevivedByAnAdvertGoesOnWithItsScoreAndProgress) {
  Start();
  Play();
  // Score and progress get different values, 10 and 5, so a mix-up of the two would show after the
  // revival.
  PressScore();
  PressProgress();
  TapOn(templ.gameplay->failButton);
  ASSERT_EQ(log->Count<LevelFinished>(), 1);
  EXPECT_EQ(log->All<LevelFinished>()[0]->LevelResult, LevelResult::Failed);
  EXPECT_EQ(log->All<LevelFinished>()[0]->LevelIndex, 0);
  ASSERT_TRUE(RunUntil([&] { return IsShown(*ui.revive); }, 1.0f));
  ASSERT_TRUE(ui.revive->reviveButton->gameObject().ActiveInHierarchy());
  // The template's revive panel offers the advert but not the extra shots.
  EXPECT_FALSE(ui.revive->shotsButton->gameObject().ActiveInHierarchy());
  TapOn(ui.revive->reviveButton);
  ASSERT_TRUE(RunUntil([&] { return log->Count<ReviveUsed>() == 1; }, 8.0f)) << "the desktop advert is watched";
  ASSERT_TRUE(RunUntil([&] { return IsShown(*ui.level) && IsHidden(*ui.revive); }, 1.0f));
  EXPECT_EQ(templ.gameplay->TotalScore(), 10);
  EXPECT_EQ(templ.gameplay->TotalProgress(), 5);
  // The 5 kept from before the failure and this 5 reach 10. Had the revival cleared the progress,
  // one press would not finish the level.
  PressProgress();
  // The same level now has two results in the log: failed first, then completed.
  ASSERT_EQ(log->Count<LevelFinished>(), 2);
  EXPECT_EQ(log->All<LevelFinished>()[1]->LevelResult, LevelResult::Completed);
  EXPECT_EQ(log->All<LevelFinished>()[1]->TotalScore, 10);
}

TEST_F(TemplateTest, ACompletedAndAFailedLevelPlayedThroughTheWholeFlow) {
  Start();
  EXPECT_EQ(HomeLevelLabel(), "Level 1");
  Play();
  // Three presses make 30 points, which the summary turns into 30 × 0.1 = 3 coins.
  for (int i = 0; i < 3; ++i) PressScore();
  PressProgress();
  PressProgress();
  ASSERT_EQ(log->Count<LevelFinished>(), 1);
  EXPECT_TRUE(RunUntil([&] { return IsHidden(*ui.level); }, 1.0f)) << "the level panel goes on completion";
  ASSERT_TRUE(RunUntil([&] { return IsShown(*ui.summary); }, 1.0f));
  EXPECT_EQ(ui.summary->currencyCounter->CurrentValue(), 3) << "30 points at 0.1";
  ASSERT_TRUE(RunUntil([&] { return IsTouchable(ui.summary->declineCurrencyButtonGroup.Get()); }, 5.0f));
  // The coins and the next level are already saved while the summary waits for the player's
  // choice.
  EXPECT_EQ(SavedCurrency(), 3);
  EXPECT_EQ(SavedLevelIndex(), 1);
  TapOn(ui.summary->declineCurrencyButton);
  ASSERT_TRUE(RunUntil([&] { return log->Count<LevelTransitionFinished>() == 1; }, 2.0f));
  EXPECT_TRUE(IsHidden(*templ.gameplay)) << "hidden under the transition";
  ASSERT_TRUE(RunUntil([&] { return IsShown(*ui.home); }, 1.0f));
  EXPECT_EQ(HomeLevelLabel(), "Level 2");

  // The second level is failed and the revive declined: it is played again.
  Play();
  EXPECT_EQ(log->All<LevelStarted>().back()->RequiredProgress, 20);
  EXPECT_FLOAT_EQ(templ.progress->GetSlider()->Value(), 0.0f) << "the progress bar starts empty";
  // Leaves 5 progress in the failed attempt, so the check after the replay can show that it was
  // thrown away.
  PressProgress();
  TapOn(templ.gameplay->failButton);
  ASSERT_TRUE(RunUntil([&] { return IsShown(*ui.revive); }, 1.0f));
  TapOn(ui.revive->declineReviveButton);
  ASSERT_EQ(log->Count<ReviveDeclined>(), 1);
  ASSERT_TRUE(RunUntil([&] { return log->Count<LevelTransitionFinished>() == 2; }, 2.0f));
  ASSERT_TRUE(RunUntil([&] { return IsShown(*ui.home); }, 1.0f));
  EXPECT_EQ(HomeLevelLabel(), "Level 2");
  // A failed level does not move the saved index on, so the label stays at "Level 2" and the
  // replay starts index 1 again.
  EXPECT_EQ(SavedLevelIndex(), 1);
  EXPECT_EQ(SavedCurrency(), 3) << "a failed level earns nothing";
  Play();
  EXPECT_EQ(log->All<LevelStarted>().back()->LevelIndex, 1);
  EXPECT_EQ(templ.gameplay->TotalProgress(), 0);
  // One start of the first level and two of the second.
  EXPECT_EQ(log->Count<LevelStarted>(), 3);
}

// The end of the chain after the summary, on the template (a level ends in a few presses).
class ChainTest : public TemplateTest {
 protected:
  // Plays the next level to completion, waits for the summary's decline button and presses it.
  void CompleteAndDecline() {
    // The count is taken first because later levels add to the same log.
    const int finished = log->Count<LevelFinished>();
    Play();
    // Ten points of score, which also raise the reward meter by 10 in these tests.
    PressScore();
    // Stops at the finish whatever the level requires: index 7 needs 80 progress, so 16 presses.
    // The limit of 100 keeps a level that does not finish from hanging the test.
    for (int i = 0; i < 100 && log->Count<LevelFinished>() == finished; ++i) PressProgress();
    ASSERT_EQ(log->Count<LevelFinished>(), finished + 1);
    ASSERT_TRUE(RunUntil([&] { return IsTouchable(ui.summary->declineCurrencyButtonGroup.Get()); }, 6.0f));
    TapOn(ui.summary->declineCurrencyButton);
  }
  int InterstitialRequests() const {
    int n = 0;
    // Rewarded adverts are requested through the same record, so the type has to be checked.
    for (const auto& r : log->All<AdRequested>()) n += r->AdType == AdType::Interstitial ? 1 : 0;
    return n;
  }
};

TEST_F(ChainTest, AFullMeterAtTheHandOverOpensTheRewardPanelWhichThenLeadsToTheTransition) {
  // 95 plus the level's 10 would be 105, so this checks the cap at 100 as well as the hand-over.
  SetSaved(0, 0, 95);
  Start();
  CompleteAndDecline();
  EXPECT_EQ(SavedRewardProgress(), 100) << "capped, and kept while the reward waits";
  ASSERT_EQ(log->Count<RewardPanelRequested>(), 1);
  EXPECT_EQ(log->Count<LevelSummaryFinished>(), 0) << "the reward panel stands before the transition";
  ASSERT_TRUE(RunUntil([&] { return IsShown(*rewards.reward); }, 1.0f));
  // Leaves time for a transition that wrongly starts by itself under the open panel.
  Seconds(1.0f);
  EXPECT_EQ(log->Count<LevelTransitionStarted>(), 0);
  ASSERT_TRUE(RunUntil([&] { return IsTouchable(rewards.reward->declineRewardButtonGroup.Get()); }, 3.0f));
  TapOn(rewards.reward->declineRewardButton);
  ASSERT_TRUE(RunUntil([&] { return log->Count<LevelTransitionFinished>() == 1; }, 2.0f));
  EXPECT_EQ(log->Count<LevelSummaryFinished>(), 1);
  // Counts alone would not show the order: the summary's finish has to come after the reward
  // request and before the transition.
  EXPECT_EQ(log->Sequence({"LevelSummaryStarted", "RewardPanelRequested", "LevelSummaryFinished",
                           "LevelTransitionStarted", "LevelTransitionFinished"}),
            (std::vector<std::string>{"LevelSummaryStarted", "RewardPanelRequested", "LevelSummaryFinished",
                                      "LevelTransitionStarted", "LevelTransitionFinished"}));
  // Declining uses up the meter too, otherwise the same reward would be offered again at the next
  // hand-over.
  EXPECT_EQ(SavedRewardProgress(), 0);
}

TEST_F(ChainTest, AMeterShortOfFullHandsStraightOverToTheTransition) {
  // 50 + 10 = 60 stays below 100, so the reward panel is left out of the chain.
  SetSaved(0, 0, 50);
  Start();
  CompleteAndDecline();
  ASSERT_TRUE(RunUntil([&] { return log->Count<LevelTransitionFinished>() == 1; }, 2.0f));
  EXPECT_EQ(SavedRewardProgress(), 60);
  EXPECT_EQ(log->Count<RewardPanelRequested>(), 0);
  EXPECT_EQ(log->Count<LevelSummaryFinished>(), 1);
}

TEST_F(ChainTest, NoInterstitialCoversTheRatingPrompt) {
  SetSaved(7, 0, 0);  // the eighth level offers the rating prompt, and interstitials are due from the fifth
  Start();
  // Waits past the first interval so that an interstitial is really due.
  Seconds(ads.interstitial->initialInterval + 1.0f);
  // Without this, finding no request later would prove nothing, because none might have been due
  // anyway.
  ASSERT_TRUE(ads.interstitial->ShouldShow());
  CompleteAndDecline();
  ASSERT_TRUE(RunUntil([&] { return log->Count<LevelTransitionFinished>() == 1; }, 2.0f));
  // The prompt may still be appearing at this moment: already open but not yet fully shown.
  ASSERT_TRUE(IsShown(*rewards.rate) || rewards.rate->IsOpen()) << "the prompt opened with the transition";
  Seconds(1.0f);
  EXPECT_EQ(InterstitialRequests(), 0) << "nothing covers the prompt";
  EXPECT_TRUE(IsShown(*rewards.rate));
  TapOn(rewards.rate->rateDeclineButton);
  ASSERT_TRUE(RunUntil([&] { return IsHidden(*rewards.rate); }, 1.0f));
  // An interstitial held back must not restart the waiting time, otherwise the next transition
  // would go without one as well.
  EXPECT_TRUE(ads.interstitial->ShouldShow()) << "the quiet time was left as it was";

  // The next transition, with no prompt, shows the interstitial that was held back.
  CompleteAndDecline();
  // This is shown level 9, not a power of two, so no prompt stands in the way this time.
  ASSERT_TRUE(RunUntil([&] { return log->Count<LevelTransitionFinished>() == 2; }, 2.0f));
  EXPECT_EQ(InterstitialRequests(), 1);
}

TEST_F(ChainTest, NoInterstitialWhileTheRewardPanelIsOpen) {
  // A meter saved at 100 opens the reward panel at the start, with no level played.
  SetSaved(7, 0, 100);
  Start();
  ASSERT_TRUE(RunUntil([&] { return IsShown(*rewards.reward); }, 1.0f)) << "the unspent meter of an earlier session";
  Seconds(ads.interstitial->initialInterval + 1.0f);
  // The interval has run out, so the open panel is what holds the advert back.
  EXPECT_FALSE(ads.interstitial->ShouldShow());
  // Sent by hand to provide the moment at which an interstitial would be requested, while the
  // panel is still open.
  LevelTransitionFinished().Invoke();
  EXPECT_EQ(InterstitialRequests(), 0);
  TapOn(rewards.reward->declineRewardButton);
  ASSERT_TRUE(RunUntil([&] { return !rewards.reward->IsOpen(); }, 1.0f));
  // Once the panel is closed the advert is due at once, as the time spent behind the panel has
  // counted.
  EXPECT_TRUE(ads.interstitial->ShouldShow());
}

}  // namespace
