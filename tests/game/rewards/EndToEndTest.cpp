#include <gtest/gtest.h>

#include <algorithm>

#include "RewardsFixture.hpp"
#include "engine/ui/Text.hpp"
#include "game/ads/DesktopAdvertPanel.hpp"
#include "game/framework/types/Collectible.hpp"
#include "game/gameplay/levels/LevelLoader.hpp"
#include "game/meta/collection/Collection.hpp"
#include "game/meta/rewards/CollectibleRewardSubpanel.hpp"
#include "game/meta/rewards/CurrencyRewardSubpanel.hpp"
#include "game/meta/rewards/RewardPanel.hpp"
#include "game/meta/rewards/RewardProgressBar.hpp"
#include "game/screens/home/HomePanel.hpp"
#include "game/screens/summary/LevelSummaryPanel.hpp"
#include "game/ui/UIAnimation.hpp"

namespace {
using namespace RewardsTesting;

// The whole game through the pointer, over the desktop advert SDK, on levels that one straight shot
// wins (the game's first level: a muffin in the middle, a muffin to shoot, a cupcake to make).
class RewardsEndToEndTest : public RewardsTest {
 protected:
  void Start(float rewardPerPoint) {
    TableSceneOptions options;
    const auto first = LevelLoader::LoadLevelList().at(0);
    options.customLevels.assign(8, first);
    ComposeGame(options);
    // Reward progress per point of score, the same at every level: the meter fills in a few levels.
    ui.summary->scoreToRewardProgressMultiplierCurve = {{0.0f, rewardPerPoint}, {100.0f, rewardPerPoint}};
    StartAndSettle();
  }
  std::string HomeLevelLabel() const {
    return ui.home->content->transform().Find("LevelNumber")->gameObject().GetComponent<Engine::Text>()->text;
  }
  // From the home panel: play, win with one shot, and wait for the summary's decline button.
  void WinALevel() {
    const int finished = log->Count<LevelFinished>();
    ASSERT_TRUE(RunUntil([&] { return IsShown(*ui.home) && ui.home->playButton->gameObject().ActiveSelf(); }, 5.0f));
    TapOn(ui.home->playButton);
    ASSERT_TRUE(RunUntil([&] { return WaitingItem() != nullptr; }, 3.0f));
    Shoot(0.0f);
    ASSERT_TRUE(RunUntil([&] { return log->Count<LevelFinished>() == finished + 1; }, 15.0f)) << "won and finished";
    ASSERT_EQ(log->All<LevelFinished>().back()->LevelResult, LevelResult::Completed);
    ASSERT_TRUE(RunUntil([&] { return IsTouchable(ui.summary->declineCurrencyButtonGroup.Get()); }, 6.0f));
  }
  bool MeterShaking(RewardProgressBar* bar) const { return bar && bar->shakeAnimation->IsPlaying(); }
};

TEST_F(RewardsEndToEndTest, LevelsFillTheMeterThenTheWatchedRewardIsGrantedKeptAndTheNextLevelFollows) {
  Start(2.0f);
  ASSERT_NE(rewards.reward, nullptr);
  ASSERT_NE(rewards.homeMeter, nullptr);
  ASSERT_NE(rewards.summaryMeter, nullptr);
  int levels = 0;
  while (SavedRewardProgress() < 100) {
    ASSERT_LT(levels, 6) << "the meter fills within a few levels";
    WinALevel();
    ++levels;
    EXPECT_EQ(rewards.summaryMeter->CurrentValue(), static_cast<float>(SavedRewardProgress()))
        << "the summary shows it";
    TapOn(ui.summary->declineCurrencyButton);
    if (SavedRewardProgress() < 100) {
      ASSERT_TRUE(RunUntil([&] { return log->Count<LevelTransitionFinished>() == levels; }, 3.0f));
      EXPECT_EQ(log->Count<RewardPanelRequested>(), 0);
    }
  }
  ASSERT_GE(levels, 2);
  EXPECT_TRUE(MeterShaking(rewards.summaryMeter)) << "full";
  const int coinsBefore = SavedCurrency();
  ASSERT_EQ(log->Count<RewardPanelRequested>(), 1) << "the full meter's hand-over";
  EXPECT_EQ(log->Count<LevelSummaryFinished>(), levels - 1);
  ASSERT_TRUE(RunUntil([&] { return IsShown(*rewards.reward); }, 1.0f));
  ASSERT_EQ(rewards.reward->CurrentSubpanel(), rewards.collectibleReward) << "a new skin comes first";
  const Collectible* skin = rewards.collectibleReward->RandomCollectible();
  ASSERT_NE(skin, nullptr);
  const std::string skinId = skin->UniqueId();
  EXPECT_FALSE(skin->IsUnlocked());

  ASSERT_TRUE(RunUntil([&] { return IsTouchable(rewards.reward->claimRewardButtonGroup.Get()); }, 1.0f));
  TapOn(rewards.reward->claimRewardButton);
  ASSERT_EQ(log->All<AdRequested>().back()->SourceId, "Reward");
  Frames(1);
  ASSERT_TRUE(IsShown(*ads.desktopAdvert)) << "the advert covers the screen";
  ASSERT_TRUE(RunUntil([&] { return log->Count<AdFinished>() == 1; }, 7.0f));
  EXPECT_EQ(log->All<AdFinished>()[0]->AdResult, AdResult::Watched);
  EXPECT_TRUE(skin->IsUnlocked());
  ASSERT_EQ(log->Count<CollectibleUnlocked>(), 1);
  EXPECT_EQ(log->All<CollectibleUnlocked>()[0]->CollectibleId(), skinId);
  EXPECT_EQ(SavedCurrency(), coinsBefore);
  EXPECT_EQ(SavedRewardProgress(), 0);

  ASSERT_TRUE(RunUntil([&] { return log->Count<LevelTransitionFinished>() == levels; }, 4.0f)) << "then the transition";
  EXPECT_EQ(log->Count<LevelSummaryFinished>(), levels);
  EXPECT_EQ(SavedLevelIndex(), levels);
  ASSERT_TRUE(RunUntil([&] { return IsShown(*ui.home); }, 1.0f));
  EXPECT_EQ(HomeLevelLabel(), "Level " + std::to_string(levels + 1));
  Seconds(0.6f);
  EXPECT_EQ(rewards.homeMeter->CurrentValue(), 0.0f);
  EXPECT_FALSE(MeterShaking(rewards.homeMeter));
  ASSERT_TRUE(RunUntil([&] { return ui.home->playButton->gameObject().ActiveSelf(); }, 3.0f));
  TapOn(ui.home->playButton);
  EXPECT_EQ(log->All<LevelStarted>().back()->LevelIndex, levels) << "the next level";

  // Kept: a new start reads the same from the store.
  const int coins = SavedCurrency();
  Quit();
  EXPECT_EQ(SavedCurrency(), coins);
  EXPECT_EQ(SavedRewardProgress(), 0);
  EXPECT_EQ(SavedLevelIndex(), levels);
  EXPECT_TRUE(Collection::Instance()->Find(skinId)->IsUnlocked());
  const std::vector<std::string> locked = LockedRewardSkins();
  EXPECT_EQ(std::count(locked.begin(), locked.end(), skinId), 0);
}

TEST_F(RewardsEndToEndTest, QuittingOnTheRewardPanelOffersTheRewardAgainAtTheNextStart) {
  SetSaved(0, 0, 90);
  Start(2.0f);
  WinALevel();
  TapOn(ui.summary->declineCurrencyButton);
  ASSERT_TRUE(RunUntil([&] { return IsShown(*rewards.reward); }, 1.0f));
  ASSERT_EQ(SavedRewardProgress(), 100);
  const int coins = SavedCurrency();
  const size_t lockedBefore = LockedRewardSkins().size();

  Quit();  // the player leaves the game on the reward panel
  log->Clear();
  Start(2.0f);
  ASSERT_TRUE(RunUntil([&] { return IsShown(*rewards.reward) && IsShown(*rewards.collectibleReward); }, 1.0f))
      << "offered again, with the reward on it";
  EXPECT_EQ(log->Count<RewardPanelRequested>(), 1);
  EXPECT_EQ(SavedRewardProgress(), 100);
  EXPECT_EQ(SavedLevelIndex(), 1) << "the won level stays won";
  EXPECT_TRUE(MeterShaking(rewards.homeMeter)) << "the home panel's meter is full too";

  // This time the advert is watched: the reward, then the transition to the home panel.
  ASSERT_TRUE(RunUntil([&] { return IsTouchable(rewards.reward->claimRewardButtonGroup.Get()); }, 1.0f));
  Seconds(1.5f);  // the SDK has loaded its rewarded advert by now
  TapOn(rewards.reward->claimRewardButton);
  ASSERT_TRUE(RunUntil([&] { return log->Count<AdFinished>() == 1; }, 7.0f));
  EXPECT_EQ(log->Count<CollectibleUnlocked>(), 1);
  EXPECT_EQ(LockedRewardSkins().size(), lockedBefore - 1);
  EXPECT_EQ(SavedCurrency(), coins);
  ASSERT_TRUE(RunUntil([&] { return log->Count<LevelTransitionFinished>() == 1; }, 4.0f));
  ASSERT_TRUE(RunUntil([&] { return IsShown(*ui.home); }, 1.0f));
  EXPECT_EQ(HomeLevelLabel(), "Level 2");
  EXPECT_EQ(log->Count<RewardPanelRequested>(), 1);
  Quit();
  EXPECT_EQ(SavedRewardProgress(), 0);
  EXPECT_EQ(LockedRewardSkins().size(), lockedBefore - 1) << "kept";
}

}  // namespace
