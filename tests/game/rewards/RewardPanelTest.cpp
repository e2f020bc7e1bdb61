#include <gtest/gtest.h>

#include <algorithm>

#include "RewardsFixture.hpp"
#include "engine/tween/TweenSystem.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UIObjects.hpp"
#include "game/framework/save/GameState.hpp"
#include "game/framework/types/Collectible.hpp"
#include "game/meta/collection/Collection.hpp"
#include "game/meta/rewards/CollectibleRewardSubpanel.hpp"
#include "game/meta/rewards/CurrencyRewardSubpanel.hpp"
#include "game/meta/rewards/RewardPanel.hpp"
#include "game/meta/rewards/RewardProgressBar.hpp"
#include "game/scene/ui/UiComposition.hpp"
#include "game/ui/UIAnimation.hpp"

namespace {
using namespace RewardsTesting;

// The reward panel alone, answered by hand (no advert provider in the scene).
class RewardPanelTest : public RewardsTest {
 protected:
  // A panel opened on request with a full meter, its buttons not yet in.
  void OpenWithFullMeter(int currency = 0) {
    ComposeRewardsOnly();
    Frames(1);
    SetSaved(3, currency, 100);
    RewardPanelRequested().Invoke();
    ASSERT_TRUE(RunUntil([&] { return IsShown(*rewards.reward); }, 1.0f));
  }
  RewardPanel& panel() const { return *rewards.reward; }
  bool ClaimTouchable() const { return IsTouchable(panel().claimRewardButtonGroup.Get()); }
  bool DeclineTouchable() const { return IsTouchable(panel().declineRewardButtonGroup.Get()); }
  bool Active(const Engine::Ref<Engine::Text>& label) const { return label && label->gameObject().ActiveSelf(); }
  void Claim() {
    ASSERT_TRUE(RunUntil([&] { return ClaimTouchable(); }, 1.0f));
    TapOn(panel().claimRewardButton);
    ASSERT_EQ(log->Count<AdRequested>(), 1) << "the claim button was hit at its place";
  }
  void Decline() {
    ASSERT_TRUE(RunUntil([&] { return DeclineTouchable(); }, 3.0f));
    TapOn(panel().declineRewardButton);
  }
};

TEST_F(RewardPanelTest, OpeningOffersTheCurrencyRewardAndKeepsTheMeterUntilTheChoice) {
  OpenWithFullMeter();
  EXPECT_EQ(panel().CurrentSubpanel(), rewards.currencyReward);
  ASSERT_TRUE(RunUntil([&] { return IsShown(*rewards.currencyReward); }, 1.0f));
  Seconds(0.6f);
  EXPECT_EQ(rewards.currencyReward->currencyCounter->AnimatedValue(), 1000) << "the amount counts up to 1000";
  EXPECT_TRUE(Active(panel().subtitleLockedText));
  EXPECT_FALSE(Active(panel().subtitleUnlockedText));
  EXPECT_EQ(log->Count<AdLureShown>(), 1);
  EXPECT_EQ(log->All<AdLureShown>()[0]->SourceId, "Reward");
  // Quitting here must not lose the reward: the meter is spent only by a claim or a decline.
  EXPECT_EQ(SavedRewardProgress(), 100);
  EXPECT_EQ(StoredRewardProgress(), 100);
}

TEST_F(RewardPanelTest, TheClaimButtonComesFirstAndTheDeclineButtonTwoSecondsLater) {
  OpenWithFullMeter();
  EXPECT_FALSE(ClaimTouchable());
  EXPECT_FALSE(DeclineTouchable());
  Seconds(0.4f);
  EXPECT_TRUE(ClaimTouchable()) << "after 0.35 s";
  Seconds(2.0f);
  EXPECT_FALSE(DeclineTouchable()) << "not before 2.35 s";
  Seconds(0.4f);
  EXPECT_TRUE(DeclineTouchable()) << "by 2.7 s";
}

TEST_F(RewardPanelTest, DecliningSpendsTheMeterAndFinishesTheSummaryExactlyOnceWhenHidden) {
  OpenWithFullMeter(50);
  Decline();
  EXPECT_EQ(SavedRewardProgress(), 0);
  EXPECT_EQ(SavedCurrency(), 50) << "nothing granted";
  EXPECT_EQ(log->Count<LevelSummaryFinished>(), 0) << "not before the hide has finished";
  ASSERT_TRUE(RunUntil([&] { return IsHidden(panel()); }, 1.0f));
  EXPECT_EQ(log->Count<LevelSummaryFinished>(), 1);
  // A second decline (a double tap) and time going on change nothing.
  panel().OnDeclineRewardButtonClicked();
  Seconds(3.0f);
  EXPECT_EQ(log->Count<LevelSummaryFinished>(), 1);
  EXPECT_EQ(log->Count<AdRequested>(), 0);
}

TEST_F(RewardPanelTest, AWatchedAdvertGrantsTheCoinsSpendsTheMeterAndClosesAfterTwoSeconds) {
  OpenWithFullMeter(50);
  Claim();
  const auto request = log->All<AdRequested>()[0];
  EXPECT_EQ(request->AdType, AdType::Rewarded);
  EXPECT_EQ(request->SourceId, "Reward");
  EXPECT_TRUE(request->IgnoreNoAds);
  EXPECT_FALSE(ClaimTouchable());
  EXPECT_FALSE(DeclineTouchable());
  EXPECT_EQ(SavedRewardProgress(), 100) << "an advert that may still fail spends nothing";

  Answer(AdType::Rewarded, AdResult::Watched, "Reward");
  EXPECT_EQ(SavedCurrency(), 1050);
  EXPECT_EQ(SavedRewardProgress(), 0);
  EXPECT_FALSE(Active(panel().subtitleLockedText));
  EXPECT_TRUE(Active(panel().subtitleUnlockedText));
  Seconds(1.9f);
  EXPECT_EQ(log->Count<LevelSummaryFinished>(), 0) << "the coins' presentation runs 2 s";
  ASSERT_TRUE(RunUntil([&] { return IsHidden(panel()); }, 1.0f));
  EXPECT_EQ(log->Count<LevelSummaryFinished>(), 1);

  // A second answer for the same source grants nothing more.
  Answer(AdType::Rewarded, AdResult::Watched, "Reward");
  Seconds(3.0f);
  EXPECT_EQ(SavedCurrency(), 1050);
  EXPECT_EQ(log->Count<LevelSummaryFinished>(), 1);
  EXPECT_EQ(StoredCurrency(), 1050) << "kept in the store";
}

class RewardAdvertNotWatchedTest : public RewardPanelTest, public ::testing::WithParamInterface<AdResult> {};

TEST_P(RewardAdvertNotWatchedTest, BringsBothButtonsBackAtOnceAndGrantsNothing) {
  OpenWithFullMeter(50);
  Claim();
  Answer(AdType::Rewarded, GetParam(), "Reward");
  Frames(1);
  EXPECT_TRUE(ClaimTouchable());
  EXPECT_TRUE(DeclineTouchable()) << "without the 2 s delay";
  EXPECT_EQ(SavedCurrency(), 50);
  EXPECT_EQ(SavedRewardProgress(), 100);
  EXPECT_TRUE(IsShown(panel()));
  // The player may try again: this time it is watched.
  TapOn(panel().claimRewardButton);
  EXPECT_EQ(log->Count<AdRequested>(), 2);
  Answer(AdType::Rewarded, AdResult::Watched, "Reward");
  EXPECT_EQ(SavedCurrency(), 1050);
}

INSTANTIATE_TEST_SUITE_P(Results, RewardAdvertNotWatchedTest,
                         ::testing::Values(AdResult::NoConnection, AdResult::NotReady, AdResult::Skipped),
                         [](const auto& info) { return std::string(ToString(info.param)); });

TEST_F(RewardPanelTest, AnswersToOtherSourcesOrAfterADeclineGrantNothing) {
  OpenWithFullMeter(50);
  Claim();
  Answer(AdType::Rewarded, AdResult::Watched, "MultiplyCurrency");
  Answer(AdType::Interstitial, AdResult::Watched, "LevelTransition");
  EXPECT_EQ(SavedCurrency(), 50);
  EXPECT_EQ(SavedRewardProgress(), 100);
  Answer(AdType::Rewarded, AdResult::Skipped, "Reward");
  Decline();
  Answer(AdType::Rewarded, AdResult::Watched, "Reward");  // a late answer
  Seconds(3.0f);
  EXPECT_EQ(SavedCurrency(), 50);
  EXPECT_EQ(SavedRewardProgress(), 0);
  EXPECT_EQ(log->Count<LevelSummaryFinished>(), 1);
}

// A reward that can never be offered, standing first in the list.
class NeverEligibleReward : public RewardSubpanel {
 public:
  bool IsEligible() const override { return false; }
  void Initialize() override { ++initialized; }
  void Claim(std::function<void()>) override { ++claimed; }
  int initialized = 0;
  int claimed = 0;
};

TEST_F(RewardPanelTest, WithNoRewardAvailableTheClaimFallsBackToCoins) {
  ComposeRewardsOnly();
  Frames(1);
  auto* never = scene->CreateObject("NeverEligible").AddComponent<NeverEligibleReward>();
  for (const bool withCurrency : {true, false}) {
    SCOPED_TRACE(withCurrency ? "ineligible first, currency second" : "no currency reward in the list");
    log->Clear();
    panel().subpanels = {never};
    if (withCurrency) panel().subpanels.push_back(rewards.currencyReward);
    SetSaved(3, 10, 100);
    RewardPanelRequested().Invoke();
    ASSERT_TRUE(RunUntil([&] { return IsShown(panel()); }, 1.0f));
    EXPECT_EQ(panel().CurrentSubpanel(), withCurrency ? static_cast<RewardSubpanel*>(rewards.currencyReward) : nullptr);
    Claim();
    Answer(AdType::Rewarded, AdResult::Watched, "Reward");
    EXPECT_EQ(SavedCurrency(), 1010) << "the currency reward, never nothing";
    EXPECT_EQ(SavedRewardProgress(), 0);
    ASSERT_TRUE(RunUntil([&] { return log->Count<LevelSummaryFinished>() == 1; }, 3.0f)) << "and the way goes on";
  }
  EXPECT_EQ(never->initialized, 0);
  EXPECT_EQ(never->claimed, 0);
}

TEST_F(RewardPanelTest, AMeterStillFullAtStartOffersTheRewardAgain) {
  SetSaved(3, 0, 100);
  ComposeRewardsOnly();
  Frames(1);
  EXPECT_EQ(log->Count<RewardPanelRequested>(), 1);
  EXPECT_TRUE(RunUntil([&] { return IsShown(panel()) && IsShown(*rewards.currencyReward); }, 1.0f))
      << "with the reward on it";
  RewardPanelRequested().Invoke();  // one reward per full meter, however often asked
  Seconds(0.5f);
  EXPECT_EQ(log->Count<AdLureShown>(), 1);
}

TEST_F(RewardPanelTest, TheFirstFrameHideAnnouncesNothing) {
  ComposeRewardsOnly();
  Seconds(1.0f);
  EXPECT_TRUE(IsHidden(panel()));
  EXPECT_EQ(log->Count<LevelSummaryFinished>(), 0);
  EXPECT_EQ(log->Count<RewardPanelRequested>(), 0);
}

// One meter on a canvas of its own.
class RewardMeterTest : public RewardsTest {
 protected:
  void ComposeMeter() {
    scene = std::make_unique<Engine::Scene>();
    AddUiSystems(*scene);
    Engine::TweenSystem::Of(*scene);
    scene->Batch([&] {
      Engine::Canvas& canvas = Engine::UI::CreateCanvas(*scene, "Canvas");
      bar = &ComposeRewardMeter(*scene, canvas.transform(), {0.5f, 0.5f}, {600, 56}, {0, 0});
    });
  }
  static void SetProgress(int value) { GameState::Default().Get<RewardProgressSavable>()->SetValue(value); }
  bool Shaking() const { return bar->shakeAnimation->IsPlaying(); }
  RewardProgressBar* bar = nullptr;
};

TEST_F(RewardMeterTest, ShakesExactlyAtOneHundredOnceTheBarHasGotThere) {
  struct Case {
    int value;
    bool shakes;
  };
  ComposeMeter();
  Frames(1);
  for (const Case c : {Case{99, false}, Case{100, true}, Case{60, false}, Case{100, true}, Case{99, false}}) {
    SCOPED_TRACE(c.value);
    SetProgress(c.value);
    Seconds(0.6f);
    EXPECT_FLOAT_EQ(bar->GetSlider()->Value(), static_cast<float>(c.value));
    EXPECT_EQ(bar->GetCounter()->AnimatedValue(), c.value);
    EXPECT_EQ(Shaking(), c.shakes);
  }
}

TEST_F(RewardMeterTest, TheResetKeepsShakingWhileTheBarRunsDownAndStopsWhenItIsEmpty) {
  ComposeMeter();
  Frames(1);
  SetProgress(100);
  Seconds(0.6f);
  ASSERT_TRUE(Shaking());
  SetProgress(0);
  Seconds(0.2f);
  EXPECT_TRUE(Shaking()) << "the bar is still on its way down";
  EXPECT_GT(bar->GetSlider()->Value(), 0.0f);
  Seconds(0.4f);
  EXPECT_FALSE(Shaking());
  EXPECT_FLOAT_EQ(bar->GetSlider()->Value(), 0.0f);
  EXPECT_TRUE(bar->shakeAnimation->transform().localRotation == Engine::Math::Identity()) << "straightened";
}

TEST_F(RewardMeterTest, AMeterFullFromAnEarlierSessionShakesFromTheFirstFrame) {
  SetProgress(100);
  ComposeMeter();
  Frames(1);
  EXPECT_FLOAT_EQ(bar->GetSlider()->Value(), 100.0f) << "no animation at start";
  EXPECT_TRUE(Shaking());
  Seconds(0.3f);
  EXPECT_FALSE(bar->shakeAnimation->transform().localRotation == Engine::Math::Identity()) << "and it really rocks";
}

}  // namespace

namespace {

// The reward skins of the game's collection, offered before coins.
class CollectibleRewardTest : public RewardPanelTest {
 protected:
  void SetUp() override {
    RewardPanelTest::SetUp();
    RegisterCollection();
  }
  void Start() {
    ComposeRewardsOnly();
    Frames(1);
  }
  // Fills the meter, opens the panel, claims and watches: the id of the skin granted (empty for coins).
  std::string ClaimOne() {
    log->Clear();
    SetSaved(3, SavedCurrency(), 100);
    RewardPanelRequested().Invoke();
    EXPECT_TRUE(RunUntil([&] { return IsShown(panel()) && ClaimTouchable(); }, 1.0f));
    const Collectible* offered = rewards.collectibleReward->RandomCollectible();
    const bool skin = panel().CurrentSubpanel() == rewards.collectibleReward;
    TapOn(panel().claimRewardButton);
    Answer(AdType::Rewarded, AdResult::Watched, "Reward");
    EXPECT_EQ(SavedRewardProgress(), 0);
    EXPECT_TRUE(RunUntil([&] { return log->Count<LevelSummaryFinished>() == 1; }, skin ? 1.5f : 2.5f));
    if (!skin) return "";
    EXPECT_NE(offered, nullptr);
    return offered ? offered->UniqueId() : "?";
  }
};

TEST_F(CollectibleRewardTest, EachLockedRewardSkinIsGrantedOnceThenCoinsAreOffered) {
  const std::vector<std::string> locked = LockedRewardSkins();
  ASSERT_GE(locked.size(), 3u) << "the game ships reward skins";
  Start();
  std::vector<std::string> granted;
  for (size_t i = 0; i < locked.size(); ++i) {
    const std::string id = ClaimOne();
    ASSERT_FALSE(id.empty()) << "a skin while any is locked";
    EXPECT_EQ(std::count(granted.begin(), granted.end(), id), 0) << id << " offered twice";
    EXPECT_NE(std::find(locked.begin(), locked.end(), id), locked.end()) << id << " is not a locked reward skin";
    granted.push_back(id);
    ASSERT_EQ(log->Count<CollectibleUnlocked>(), 1);
    EXPECT_EQ(log->All<CollectibleUnlocked>()[0]->CollectibleId(), id);
    EXPECT_EQ(log->All<CollectibleUnlocked>()[0]->CollectibleType(), CollectibleType::RewardProgress);
  }
  EXPECT_TRUE(LockedRewardSkins().empty());
  const int coins = SavedCurrency();
  EXPECT_EQ(ClaimOne(), "") << "coins, though the skin reward comes first in the list";
  EXPECT_EQ(SavedCurrency(), coins + 1000);
  EXPECT_EQ(log->Count<CollectibleUnlocked>(), 0);
}

TEST_F(CollectibleRewardTest, TheOfferShowsTheSkinsPreview) {
  Start();
  Collection* collection = Collection::Instance();
  ASSERT_NE(collection, nullptr);
  auto picture = std::make_shared<Engine::RenderTexture>(4, 4);
  for (Collectible* c : collection->OfType(CollectibleType::RewardProgress)) c->SetPreview(picture);
  SetSaved(3, 0, 100);
  RewardPanelRequested().Invoke();
  ASSERT_TRUE(RunUntil([&] { return IsShown(panel()) && IsShown(*rewards.collectibleReward); }, 1.0f));
  EXPECT_EQ(panel().CurrentSubpanel(), rewards.collectibleReward);
  EXPECT_TRUE(IsHidden(*rewards.currencyReward)) << "one reward on offer";
  EXPECT_EQ(rewards.collectibleReward->previewImage->texture, picture);
  for (Collectible* c : collection->OfType(CollectibleType::RewardProgress)) c->SetPreview(nullptr);
}

TEST_F(CollectibleRewardTest, ASkinUnlockedMeanwhileOrInAnEarlierSessionIsNotOffered) {
  const std::vector<std::string> locked = LockedRewardSkins();
  ASSERT_GE(locked.size(), 3u);
  Collection::Instance()->Find(locked[0])->UnlockNoEvent();  // before this session
  Start();
  EXPECT_EQ(rewards.collectibleReward->UnlockableCollectibles().size(), locked.size() - 1);
  Collection::Instance()->Find(locked[1])->Unlock();  // during it, some other way
  std::vector<std::string> granted;
  for (size_t i = 2; i < locked.size(); ++i) granted.push_back(ClaimOne());
  EXPECT_EQ(granted.size(), locked.size() - 2);
  for (const std::string& id : granted) {
    EXPECT_NE(id, locked[0]);
    EXPECT_NE(id, locked[1]);
    EXPECT_FALSE(id.empty());
  }
  EXPECT_EQ(ClaimOne(), "");

  // After a restart, only what is still locked counts; nothing is.
  Quit();
  Start();
  EXPECT_TRUE(rewards.collectibleReward->UnlockableCollectibles().empty());
  EXPECT_FALSE(rewards.collectibleReward->IsEligible());
}

}  // namespace
