#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "RewardsFixture.hpp"
#include "engine/platform/Platform.hpp"
#include "game/framework/save/Prefs.hpp"
#include "game/meta/rating/RatePanel.hpp"
#include "game/meta/rating/StoreSettings.hpp"

namespace {
using namespace RewardsTesting;

class RatePanelTest : public RewardsTest {
 protected:
  void SetUp() override {
    RewardsTest::SetUp();
    ComposeRewardsOnly();
    Frames(1);
  }
  RatePanel& rate() const { return *rewards.rate; }
  // A finished level as the controller (or the template) reports it, then the summary's hand-over.
  void FinishLevel(int displayIndex, LevelResult result) {
    LevelFinished(displayIndex - 1, result, 120).Invoke();
    LevelSummaryFinished().Invoke();
  }
  void OpenPrompt() {
    FinishLevel(8, LevelResult::Completed);
    ASSERT_TRUE(RunUntil([&] { return IsShown(rate()); }, 1.0f));
  }
};

TEST_F(RatePanelTest, OnlyCompletedPowerOfTwoLevelsFromTheFourthOnScheduleThePrompt) {
  struct Case {
    int displayIndex;
    LevelResult result;
    bool offered;
  };
  const Case cases[] = {
      {8, LevelResult::Completed, true},  {4, LevelResult::Completed, true},  {16, LevelResult::Completed, true},
      {64, LevelResult::Completed, true}, {6, LevelResult::Completed, false}, {12, LevelResult::Completed, false},
      {1, LevelResult::Completed, false}, {2, LevelResult::Completed, false}, {3, LevelResult::Completed, false},
      {8, LevelResult::Failed, false},    {8, LevelResult::Exited, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "shown level " << c.displayIndex << ", " << static_cast<int>(c.result));
    LevelFinished(c.displayIndex - 1, c.result, 120).Invoke();
    EXPECT_EQ(rate().IsScheduled(), c.offered);
    EXPECT_TRUE(IsHidden(rate())) << "not before the summary has handed over";
    LevelSummaryFinished().Invoke();
    EXPECT_FALSE(rate().IsScheduled());
    Seconds(0.4f);
    EXPECT_EQ(IsShown(rate()), c.offered);
    if (IsShown(rate())) {
      TapOn(rate().rateDeclineButton);
      ASSERT_TRUE(RunUntil([&] { return IsHidden(rate()); }, 1.0f));
    }
  }
  EXPECT_EQ(log->Count<RatingSubmitted>(), 0);
  EXPECT_FALSE(Prefs::HasKey(RatePanel::RatedKey)) << "declining stores nothing";
}

TEST_F(RatePanelTest, StarsFillUpToTheRatingAndEveryShowingStartsEmpty) {
  OpenPrompt();
  ASSERT_EQ(rate().stars.size(), 5u);
  TapOn(rate().stars[2]);
  EXPECT_EQ(rate().CurrentRating(), 3);
  for (int k = 1; k <= 5; ++k) EXPECT_EQ(rate().starFills[k - 1]->ActiveSelf(), k <= 3) << "star " << k;
  TapOn(rate().stars[0]);
  EXPECT_EQ(rate().CurrentRating(), 1);
  EXPECT_FALSE(rate().starFills[1]->ActiveSelf());
  TapOn(rate().rateDeclineButton);
  ASSERT_TRUE(RunUntil([&] { return IsHidden(rate()); }, 1.0f));
  OpenPrompt();
  EXPECT_EQ(rate().CurrentRating(), 0);
  for (int k = 1; k <= 5; ++k) EXPECT_FALSE(rate().starFills[k - 1]->ActiveSelf());
}

TEST_F(RatePanelTest, UpToThreeStarsWriteToSupportFourOrFiveOpenTheStorePage) {
  const std::string mail = RatePanel::FeedbackMailUrl("help@example.org", Engine::Platform::ProductName());
  for (int stars = 0; stars <= 5; ++stars) {
    SCOPED_TRACE(stars);
    Prefs::Delete(RatePanel::RatedKey);
    openedUrls.clear();
    log->Clear();
    OpenPrompt();
    if (stars > 0) TapOn(rate().stars[stars - 1]);
    TapOn(rate().rateSubmitButton);
    ASSERT_EQ(log->Count<RatingSubmitted>(), 1);
    EXPECT_EQ(log->All<RatingSubmitted>()[0]->Rating, stars);
    EXPECT_EQ(Prefs::GetInt(RatePanel::RatedKey), 1);
    EXPECT_EQ(openedUrls, std::vector<std::string>{stars >= 4 ? store.StorePageUrl : mail});
    ASSERT_TRUE(RunUntil([&] { return IsHidden(rate()); }, 1.0f));
  }
}

TEST_F(RatePanelTest, ARatingGivenOnceIsNeverAskedForAgainEvenAfterARestart) {
  OpenPrompt();
  TapOn(rate().stars[4]);
  TapOn(rate().rateSubmitButton);
  Quit();
  ComposeRewardsOnly();
  Frames(1);
  FinishLevel(16, LevelResult::Completed);
  Seconds(0.5f);
  EXPECT_FALSE(rate().IsScheduled());
  EXPECT_TRUE(IsHidden(rate()));
}

TEST(RateMailTest, TheFeedbackMailIsFormEncodedWithSpacesAsPercentTwenty) {
  EXPECT_EQ(RatePanel::FeedbackMailUrl("help@example.org", "Snackasaurus"),
            "mailto:help@example.org?subject=Snackasaurus%20Feedback&body=Send%20us%20some%20feedback.");
  const std::string spaced = RatePanel::FeedbackMailUrl("help@example.org", "Snack Attack Deluxe");
  EXPECT_NE(spaced.find("subject=Snack%20Attack%20Deluxe%20Feedback&"), std::string::npos) << spaced;
  EXPECT_EQ(spaced.find('+'), std::string::npos) << spaced;
  // A "+" of the name itself stays a plus sign, encoded, and never turns into a space.
  EXPECT_NE(RatePanel::FeedbackMailUrl("help@example.org", "Dino+").find("subject=Dino%2B%20Feedback"),
            std::string::npos);
  EXPECT_TRUE(Engine::Platform::IsOpenableURL(spaced));
}

TEST(StoreSettingsTest, TheStorePageMustBeAnHttpsLink) {
  EXPECT_EQ(StoreSettings::FromJson({{"StorePageUrl", "https://store.example.org/x"}}, "s.json").StorePageUrl,
            "https://store.example.org/x");
  for (const nlohmann::json& bad : {nlohmann::json::object(), nlohmann::json{{"StorePageUrl", 3}},
                                    nlohmann::json{{"StorePageUrl", "market://details?id=x"}},
                                    nlohmann::json{{"StorePageUrl", "http://store.example.org"}},
                                    nlohmann::json{{"StorePageUrl", "https://a b"}}, nlohmann::json::array()}) {
    try {
      StoreSettings::FromJson(bad, "s.json");
      ADD_FAILURE() << "accepted " << bad.dump();
    } catch (const std::exception& e) {
      EXPECT_NE(std::string(e.what()).find("s.json"), std::string::npos) << e.what();
    }
  }
  EXPECT_NO_THROW(StoreSettings::Load()) << "the shipped settings";
}

}  // namespace
