#include <gtest/gtest.h>

#include "AdsFixture.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "game/ads/InterstitialAdPlacement.hpp"

namespace {
using namespace AdsTesting;

// The placement alone; transitions and advert answers are published by the test.
class InterstitialTest : public AdsTest {
 protected:
  void Compose(int savedLevelIndex) {
    SetSavedLevelIndex(savedLevelIndex);
    MakeScene([](Engine::Scene& s) { s.CreateObject("Ads").AddComponent<InterstitialAdPlacement>(); });
    placement = scene->FindObjectOfType<InterstitialAdPlacement>();
  }
  // A level transition ends; true if it asked for an interstitial.
  bool TransitionAsks() {
    const int before = log->Count<AdRequested>();
    LevelTransitionFinished().Invoke();
    const auto requests = log->All<AdRequested>();
    if (static_cast<int>(requests.size()) == before) return false;
    EXPECT_EQ(requests.back()->AdType, AdType::Interstitial);
    EXPECT_EQ(requests.back()->SourceId, "LevelTransition");
    EXPECT_FALSE(requests.back()->IgnoreNoAds);
    return true;
  }
  InterstitialAdPlacement* placement = nullptr;
};

TEST_F(InterstitialTest, AsksOnlyFromTheMinimumLevelAndOnceTheInitialQuietTimeIsOver) {
  struct Case {
    int levelIndex;
    float seconds;
    bool asks;
  };
  const Case cases[] = {{0, 31, false}, {3, 120, false}, {4, 29, false}, {4, 31, true}, {12, 31, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "level index " << c.levelIndex << " after " << c.seconds << " s");
    Compose(c.levelIndex);
    Seconds(c.seconds);
    EXPECT_EQ(TransitionAsks(), c.asks);
  }
}

TEST_F(InterstitialTest, TheQuietTimeCountsRealTimeWhateverTheTimeScale) {
  Compose(4);
  Engine::Time::SetTimeScale(0.1f);  // a win item's slow motion
  Seconds(31.0f);
  EXPECT_TRUE(TransitionAsks());
}

TEST_F(InterstitialTest, TheRepeatedIntervalRunsFromAskingAndAgainFromWatching) {
  Compose(4);
  Seconds(31.0f);
  ASSERT_TRUE(TransitionAsks());
  Seconds(3.0f);  // the advert runs
  EXPECT_FALSE(TransitionAsks()) << "asked 3 s ago";
  AdFinished(AdType::Interstitial, AdResult::Watched, "LevelTransition").Invoke();
  Seconds(58.0f);
  EXPECT_FALSE(TransitionAsks()) << "watched 58 s ago";
  Seconds(3.0f);
  EXPECT_TRUE(TransitionAsks()) << "watched 61 s ago";
}

TEST_F(InterstitialTest, AnInterstitialThatWasNotShownLetsTheNextTransitionAskAgain) {
  for (const AdResult result : {AdResult::NotReady, AdResult::NoConnection, AdResult::Skipped}) {
    SCOPED_TRACE(ToString(result));
    Compose(4);
    Seconds(31.0f);
    ASSERT_TRUE(TransitionAsks());
    AdFinished(AdType::Interstitial, result, "LevelTransition").Invoke();
    Frames(1);
    EXPECT_TRUE(TransitionAsks());
  }
}

TEST_F(InterstitialTest, AWatchedRewardedAdvertKeepsInterstitialsAwayForTwentySeconds) {
  Compose(4);
  Seconds(31.0f);  // the interstitial's quiet time is over
  AdFinished(AdType::Rewarded, AdResult::Watched, "MultiplyCurrency").Invoke();
  Seconds(19.0f);
  EXPECT_FALSE(TransitionAsks());
  Seconds(1.5f);
  EXPECT_TRUE(TransitionAsks());
}

TEST_F(InterstitialTest, ARewardedAdvertThatWasNotWatchedChangesNothing) {
  for (const AdResult result : {AdResult::Skipped, AdResult::NotReady, AdResult::NoConnection}) {
    SCOPED_TRACE(ToString(result));
    Compose(4);
    Seconds(31.0f);
    AdFinished(AdType::Rewarded, result, "Revive").Invoke();
    EXPECT_TRUE(TransitionAsks());
  }
}

TEST_F(InterstitialTest, AWatchedRewardedAdvertNeverShortensALongerQuietTime) {
  Compose(4);
  Seconds(1.0f);  // 29 s of the initial quiet time left
  AdFinished(AdType::Rewarded, AdResult::Watched, "Revive").Invoke();
  Seconds(25.0f);
  EXPECT_FALSE(TransitionAsks());
  Seconds(5.0f);
  EXPECT_TRUE(TransitionAsks());
}

}  // namespace
