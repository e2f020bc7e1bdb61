#include <gtest/gtest.h>

#include "LevelFlowFixture.hpp"
#include "engine/core/GameObject.hpp"
#include "game/framework/save/GameState.hpp"
#include "game/framework/save/StoredCount.hpp"
#include "game/gameplay/levels/LevelsManager.hpp"
#include "game/screens/home/HomePanel.hpp"
#include "game/screens/revive/RevivePanel.hpp"
#include "game/screens/summary/LevelSummaryPanel.hpp"
#include "game/ui/UIParticleJumpAnimation.hpp"

namespace {
using namespace LevelFlowTesting;

class SummaryTest : public LevelFlowTest {
 protected:
  void SetUp() override {
    LevelFlowTest::SetUp();
    AcceptPolicyBefore();
  }

  // Plays a level from the home panel and wins it with this total; returns the game time at which
  // the summary had finished appearing.
  double WinWithScore(int score) {
    if (!scene) Compose(MakeLevel());
    StartAndSettle();
    Seconds(0.3f);
    TapOn(ui.home->playButton);
    // The level's total is the last one on the bus (a total of 0 included).
    ScoreAdded(score, score, Engine::Vector3(0.0f, 1.0f, 5.0f)).Invoke();
    LevelFinished(SavedLevelIndex(), LevelResult::Completed, score).Invoke();
    EXPECT_TRUE(RunUntil([&] { return LureShown(); }, 1.0f)) << "the summary appears";
    return log->TimeOf("AdLureShown");
  }
  bool LureShown() const {
    for (const auto& lure : log->All<AdLureShown>())
      if (lure->SourceId == LevelSummaryPanel::AdSourceId) return true;
    return false;
  }
  // Runs frames until `seconds` of game time have passed since t0.
  void RunTo(double t0, double seconds) {
    RunUntil([&] { return Engine::Time::SinceStart() >= t0 + seconds - 1e-6; }, 10.0f);
  }
  static bool Touchable(const Engine::Ref<Engine::CanvasGroup>& group) { return group && group->blocksRaycasts; }
  UIParticleJumpAnimation* Coins() const {
    return dynamic_cast<UIParticleJumpAnimation*>(ui.summary->currencyAnimation.Get());
  }
};

struct CreditCase {
  const char* what;
  int score;
  int currencyBefore, progressBefore;
  float perPoint;  // reward progress per point at the next level's index
  int currencyAfter, progressAfter;
};

class SummaryCredits : public SummaryTest, public ::testing::WithParamInterface<CreditCase> {};

TEST_P(SummaryCredits, TheLevelsScoreTurnsIntoCurrencyAndRewardProgressAtTheConversion) {
  const CreditCase& c = GetParam();
  GameState::Default().Get<CurrencySavable>()->SetValue(c.currencyBefore);
  GameState::Default().Get<RewardProgressSavable>()->SetValue(c.progressBefore);
  Compose(MakeLevel());
  // The curve is read at the next level's index (1 here); its value at 0 would be far off.
  ui.summary->scoreToRewardProgressMultiplierCurve = {{0.0f, 5.0f}, {1.0f, c.perPoint}, {2.0f, c.perPoint}};

  const double shown = WinWithScore(c.score);
  const int credit = c.currencyAfter - c.currencyBefore;
  EXPECT_EQ(ui.summary->currencyCounter->CurrentValue(), credit) << c.what;
  EXPECT_EQ(ui.summary->currencyCounter->Label()->text, "+" + std::to_string(credit) + " coins") << c.what;

  RunTo(shown, 0.8);
  EXPECT_EQ(SavedCurrency(), c.currencyBefore) << c.what << ": not before 0.85 s";
  EXPECT_EQ(Coins()->Sequence(), nullptr) << c.what;
  RunTo(shown, 0.9);
  EXPECT_EQ(SavedCurrency(), c.currencyAfter) << c.what;
  EXPECT_EQ(SavedRewardProgress(), c.progressAfter) << c.what;
  EXPECT_NE(Coins()->Sequence(), nullptr) << c.what << ": the coins fly on every credit";
}

INSTANTIATE_TEST_SUITE_P(Scores, SummaryCredits,
                         ::testing::Values(CreditCase{"1234 points", 1234, 40, 10, 0.01f, 163, 22},
                                           CreditCase{"progress stops at 100", 200, 0, 95, 0.1f, 20, 100},
                                           CreditCase{"no score", 0, 7, 30, 1.0f, 7, 30}),
                         [](const auto& info) { return CaseName(info.param.what); });

// Finishing a level at the highest index the store keeps leaves it there: the index never wraps
// round to a negative level, and what is saved loads again.
TEST_F(SummaryTest, TheLevelIndexAndTheBalanceStopAtTheCap) {
  GameState::Default().Get<LevelIndexSavable>()->SetValue(MaximumStoredCount);
  GameState::Default().Get<CurrencySavable>()->SetValue(MaximumStoredCount - 10);
  Compose(MakeLevel());
  RunTo(WinWithScore(1234), 0.9);
  EXPECT_EQ(SavedLevelIndex(), MaximumStoredCount);
  EXPECT_EQ(SavedCurrency(), MaximumStoredCount);
}

struct MultiplyCase {
  const char* what;
  float pressAt;  // s after the summary appeared
  AdResult result;
  float answerAt;
  int currencyAfter;  // for 1234 points
  bool finishes;      // the summary goes on to the transition
};

class SummaryMultiply : public SummaryTest, public ::testing::WithParamInterface<MultiplyCase> {};

TEST_P(SummaryMultiply, AWatchedAdvertCreditsTheCurrencyOnceMoreAndAnyOtherAnswerBringsTheButtonsBack) {
  const MultiplyCase& c = GetParam();
  Compose(MakeLevel());
  ui.summary->scoreToRewardProgressMultiplierCurve = {{0.0f, 0.01f}};
  const double shown = WinWithScore(1234);

  RunTo(shown, c.pressAt);
  ASSERT_TRUE(Touchable(ui.summary->multiplyCurrencyButtonGroup)) << c.what;
  TapOn(ui.summary->multiplyCurrencyButton);
  const auto requests = log->All<AdRequested>();
  ASSERT_EQ(requests.size(), 1u) << c.what;
  EXPECT_EQ(requests[0]->AdType, AdType::Rewarded);
  EXPECT_EQ(requests[0]->SourceId, "MultiplyCurrency");
  EXPECT_TRUE(requests[0]->IgnoreNoAds);
  EXPECT_FALSE(Touchable(ui.summary->multiplyCurrencyButtonGroup)) << c.what << ": the offer waits for the advert";

  RunTo(shown, c.answerAt);
  const double answered = Engine::Time::SinceStart();
  AdFinished(AdType::Rewarded, c.result, "MultiplyCurrency").Invoke();
  if (c.finishes) {
    ASSERT_TRUE(RunUntil([&] { return log->Count<LevelSummaryFinished>() == 1; }, 3.0f)) << c.what;
    EXPECT_NEAR(log->TimeOf("LevelSummaryFinished") - answered, 1.0, 0.03) << c.what;
    EXPECT_EQ(SavedCurrency(), c.currencyAfter) << c.what;
    // The card the player reads as it leaves says what was credited: twice the level's coins.
    EXPECT_EQ(ui.summary->currencyCounter->CurrentValue(), c.currencyAfter) << c.what;
    EXPECT_EQ(ui.summary->currencyCounter->AnimatedValue(), c.currencyAfter) << c.what << ": counted up by then";
    EXPECT_EQ(SavedRewardProgress(), 12) << c.what << ": reward progress is credited once";
    ASSERT_TRUE(RunUntil([&] { return log->Count<LevelTransitionFinished>() == 1; }, 2.0f)) << c.what;
    EXPECT_EQ(SavedCurrency(), c.currencyAfter) << c.what;
    return;
  }
  EXPECT_TRUE(Touchable(ui.summary->multiplyCurrencyButtonGroup)) << c.what;
  EXPECT_FLOAT_EQ(ui.summary->multiplyCurrencyButtonGroup->transform().localScale.x, 1.0f) << c.what;
  EXPECT_TRUE(Touchable(ui.summary->declineCurrencyButtonGroup)) << c.what;
  EXPECT_FLOAT_EQ(ui.summary->declineCurrencyButtonGroup->alpha, 1.0f) << c.what;
  RunTo(shown, 2.5);
  EXPECT_EQ(SavedCurrency(), c.currencyAfter) << c.what;
  EXPECT_EQ(ui.summary->currencyCounter->AnimatedValue(), c.currencyAfter) << c.what << ": shows the single credit";
  EXPECT_EQ(log->Count<LevelSummaryFinished>(), 0) << c.what;

  TapOn(ui.summary->declineCurrencyButton);
  EXPECT_EQ(log->Count<LevelSummaryFinished>(), 1) << c.what;
  // An answer arriving after the player declined changes nothing.
  AdFinished(AdType::Rewarded, AdResult::Watched, "MultiplyCurrency").Invoke();
  Seconds(1.5f);
  EXPECT_EQ(SavedCurrency(), c.currencyAfter) << c.what;
  EXPECT_EQ(log->Count<LevelSummaryFinished>(), 1) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Answers, SummaryMultiply,
    ::testing::Values(MultiplyCase{"watched after the conversion", 0.5f, AdResult::Watched, 1.2f, 246, true},
                      MultiplyCase{"watched before the conversion", 0.4f, AdResult::Watched, 0.6f, 246, true},
                      MultiplyCase{"skipped", 0.5f, AdResult::Skipped, 0.7f, 123, false},
                      MultiplyCase{"not ready", 0.5f, AdResult::NotReady, 2.0f, 123, false}),
    [](const auto& info) { return CaseName(info.param.what); });

struct IndexCase {
  LevelResult result;
  int indexAfter;
};

class LevelIndexAdvance : public SummaryTest, public ::testing::WithParamInterface<IndexCase> {};

TEST_P(LevelIndexAdvance, OnlyAWonLevelAdvancesTheSavedIndexOnceTheSummaryHasAppeared) {
  const IndexCase& c = GetParam();
  TableSceneOptions options;
  // Health levels: their revive offer has a decline button.
  auto health = [] { return MakeLevel([](CustomLevel& l) { l.gameType = GameType::WithHealth; }); };
  options.customLevels = {health(), health(), health()};
  Compose(options);
  StartAndSettle();
  Seconds(0.3f);
  TapOn(ui.home->playButton);
  log->Clear();
  LevelFinished(0, c.result, 0).Invoke();
  Frames(1);
  EXPECT_EQ(SavedLevelIndex(), 0) << ToString(c.result) << ": not while the end is shown";

  if (c.result == LevelResult::Completed) {
    ASSERT_TRUE(RunUntil([&] { return LureShown(); }, 1.0f));
    EXPECT_EQ(SavedLevelIndex(), 1) << "advanced before the player chooses";
    ASSERT_TRUE(RunUntil([&] { return Touchable(ui.summary->declineCurrencyButtonGroup); }, 5.0f));
    TapOn(ui.summary->declineCurrencyButton);
  } else if (c.result == LevelResult::Failed) {
    ASSERT_TRUE(RunUntil([&] { return log->Count<AdLureShown>() == 1; }, 1.0f));
    TapOn(ui.revive->declineReviveButton);
  }
  ASSERT_TRUE(RunUntil([&] { return log->Count<LevelTransitionFinished>() == 1; }, 3.0f)) << ToString(c.result);
  EXPECT_EQ(SavedLevelIndex(), c.indexAfter) << ToString(c.result);
  const auto spawned = log->All<LevelSpawned>();
  ASSERT_EQ(spawned.size(), 1u) << ToString(c.result);
  EXPECT_EQ(spawned[0]->CustomLevel, table.levels->customLevels[static_cast<size_t>(c.indexAfter)].get())
      << ToString(c.result) << ": the level spawned under the cover";
}

INSTANTIATE_TEST_SUITE_P(Results, LevelIndexAdvance,
                         ::testing::Values(IndexCase{LevelResult::Completed, 1}, IndexCase{LevelResult::Failed, 0},
                                           IndexCase{LevelResult::Exited, 0}),
                         [](const auto& info) { return std::string(ToString(info.param.result)); });

}  // namespace
