#include <climits>

#include "MetaFixture.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/UIObjects.hpp"
#include "game/meta/currency/Currency.hpp"
#include "game/meta/currency/CurrencyCounter.hpp"
#include "game/meta/currency/GainCurrencyButton.hpp"

namespace {

using namespace MetaTesting;

class CurrencyTest : public MetaTest {
 protected:
  void SetUp() override {
    MetaTest::SetUp();
    canvas = &Engine::UI::CreateCanvas(*scene);
  }

  CurrencyCounter& MakeCounter(Engine::Transform& parent) {
    CurrencyCounter* made = nullptr;
    scene->Batch([&] {
      Engine::RectTransform& label = Engine::UI::CreateElement(*scene, "Balance", parent);
      label.gameObject().AddComponent<Engine::Text>()->text = "CurrencyBalance";
      made = label.gameObject().AddComponent<CurrencyCounter>();
    });
    return *made;
  }
  GainCurrencyButton& MakeButton() {
    GainCurrencyButton* made = nullptr;
    scene->Batch([&] {
      Engine::RectTransform& root = Engine::UI::CreateElement(*scene, "Gain", canvas->transform());
      root.gameObject().AddComponent<Engine::Image>();
      root.gameObject().AddComponent<Engine::Button>();
      Engine::RectTransform& label = Engine::UI::CreateElement(*scene, "Label", root.transform());
      auto* text = label.gameObject().AddComponent<Engine::Text>();
      text->text = "GainCurrency";
      made = root.gameObject().AddComponent<GainCurrencyButton>();
      made->currencyGain = 150;
      made->currencyGainLabel = text;
    });
    return *made;
  }
  static void Answer(AdResult result, const std::string& source) {
    AdFinished(AdType::Rewarded, result, source).Invoke();
  }

  Engine::Canvas* canvas = nullptr;
};

TEST_F(CurrencyTest, OnlyAWatchedAdvertOfItsOwnSourcePaysAndEachOnePays) {
  SetBalance(40);
  GainCurrencyButton& button = MakeButton();
  EXPECT_EQ(button.currencyGainLabel->text, "+150 for a video");
  Answer(AdResult::Watched, "GainCurrency");
  Answer(AdResult::Watched, "GainCurrency");
  EXPECT_EQ(Balance(), 340);
  for (const char* other : {"Reward", "Revive", "MultiplyCurrency", ""}) Answer(AdResult::Watched, other);
  for (AdResult r : {AdResult::NoConnection, AdResult::NotReady, AdResult::Skipped}) Answer(r, "GainCurrency");
  EXPECT_EQ(Balance(), 340);
}

TEST_F(CurrencyTest, AClickAsksForARewardedAdvertEvenInTheNoAdsState) {
  Heard<AdRequested> requests;
  GainCurrencyButton& button = MakeButton();
  button.gameObject().GetComponent<Engine::Button>()->Click();
  button.gameObject().GetComponent<Engine::Button>()->Click();
  ASSERT_EQ(requests.Count(), 2) << "no waiting for the answer";
  EXPECT_EQ(requests.Back().AdType, AdType::Rewarded);
  EXPECT_EQ(requests.Back().SourceId, "GainCurrency");
  EXPECT_TRUE(requests.Back().IgnoreNoAds);
  EXPECT_EQ(Balance(), 0) << "asking pays nothing";
}

TEST_F(CurrencyTest, EveryShowingButTheFirstCountsAnExposure) {
  Heard<AdLureShown> lures;
  GainCurrencyButton& button = MakeButton();
  EXPECT_EQ(lures.Count(), 0);
  button.gameObject().SetActive(false);
  button.gameObject().SetActive(true);
  button.gameObject().SetActive(false);
  button.gameObject().SetActive(true);
  ASSERT_EQ(lures.Count(), 2);
  EXPECT_EQ(lures.Back().SourceId, "GainCurrency");
}

TEST_F(CurrencyTest, TheCounterFollowsTheBalanceOnlyAndJumpsWhileHidden) {
  SetBalance(120);
  CurrencyCounter& counter = MakeCounter(canvas->transform());
  EXPECT_EQ(counter.Label()->text, "120") << "starts at the saved value";
  Frames(1);

  GameState::Default().Get<RewardProgressSavable>()->SetValue(30);
  GameState::Default().Get<LevelIndexSavable>()->SetValue(4);
  EXPECT_EQ(counter.CurrentValue(), 120) << "other savables do not move it";

  SetBalance(220);
  EXPECT_EQ(counter.CurrentValue(), 220);
  Frames(2);
  EXPECT_GT(counter.AnimatedValue(), 120);
  EXPECT_LT(counter.AnimatedValue(), 220) << "counts on a shown panel";
  Seconds(1.0f);
  EXPECT_EQ(counter.Label()->text, "220");

  counter.gameObject().SetActive(false);
  SetBalance(900);
  counter.gameObject().SetActive(true);
  EXPECT_EQ(counter.Label()->text, "900") << "a hidden counter shows the new balance at once when shown";
}

TEST_F(CurrencyTest, TheBalanceNeverWrapsNorGoesBelowZero) {
  SetBalance(INT_MAX - 50);
  Currency::Add(100);
  EXPECT_EQ(Balance(), INT_MAX);
  SetBalance(499);
  EXPECT_FALSE(Currency::TrySpend(500));
  EXPECT_EQ(Balance(), 499);
  EXPECT_FALSE(Currency::TrySpend(0));
  EXPECT_FALSE(Currency::TrySpend(-5)) << "a negative price would be a gift";
  EXPECT_EQ(Balance(), 499);
  SetBalance(500);
  EXPECT_TRUE(Currency::TrySpend(500));
  EXPECT_EQ(Balance(), 0);
  SetBalance(-20);  // a damaged save
  EXPECT_EQ(Currency::Balance(), 0);
  EXPECT_FALSE(Currency::TrySpend(1));
}

}  // namespace
