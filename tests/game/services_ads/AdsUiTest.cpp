#include <gtest/gtest.h>

#include "AdsFixture.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/Toggle.hpp"
#include "game/ads/AdsMessages.hpp"
#include "game/ads/DesktopAdvertPanel.hpp"
#include "game/ads/FakeAdPanel.hpp"
#include "game/ads/FakeAdsToggle.hpp"
#include "game/ads/IAPRestoreButton.hpp"
#include "game/ads/MediationAds.hpp"
#include "game/ads/NoAdsButton.hpp"
#include "game/framework/save/Settings.hpp"
#include "game/scene/ads/AdsComposition.hpp"

namespace {
using namespace AdsTesting;

bool IsUp(const Panel* panel) { return panel && panel->content && panel->content->gameObject().ActiveSelf(); }
bool IsActive(const Engine::GameObject* object) { return object && object->ActiveSelf(); }
template <class T>
bool IsActive(const Engine::Ref<T>& element) {
  return element && element->gameObject().ActiveSelf();
}

using AdsUiTest = AdsTest;

TEST_F(AdsUiTest, ARewardedAdvertThatCouldNotBeShownGetsAShortToast) {
  enum class Toast { None, NotReady, NoConnection };
  struct Case {
    AdType type;
    AdResult result;
    Toast toast;
  };
  const Case cases[] = {
      {AdType::Rewarded, AdResult::NoConnection, Toast::NoConnection},
      {AdType::Rewarded, AdResult::NotReady, Toast::NotReady},
      {AdType::Rewarded, AdResult::Skipped, Toast::None},
      {AdType::Rewarded, AdResult::Watched, Toast::None},
      {AdType::Interstitial, AdResult::NotReady, Toast::None},
      {AdType::Interstitial, AdResult::NoConnection, Toast::None},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << ToString(c.type) << " " << ToString(c.result));
    MakeAdsScene();
    Frames(1);
    AdsMessages* messages = FindAdsSceneParts(*scene).messages;
    ASSERT_NE(messages, nullptr);
    ASSERT_FALSE(IsUp(messages));

    AdFinished(c.type, c.result, "Reward").Invoke();
    EXPECT_EQ(IsUp(messages), c.toast != Toast::None);
    if (c.toast != Toast::None) {
      EXPECT_EQ(IsActive(messages->notReadyMessage), c.toast == Toast::NotReady);
      EXPECT_EQ(IsActive(messages->noConnectionMessage), c.toast == Toast::NoConnection);
      Seconds(0.3f);
      EXPECT_TRUE(IsUp(messages)) << "shown, now hiding itself";
    }
    Seconds(0.3f);
    EXPECT_FALSE(IsUp(messages)) << "gone again";
  }
}

TEST_F(AdsUiTest, WithSimulatedAdvertsOnOnlyThePanelAnswersWithTheDevelopersChoice) {
  SetFakeAds(true);
  MakeAdsScene();
  Seconds(2.0f);  // the SDK would be ready
  const AdsSceneParts parts = FindAdsSceneParts(*scene);
  ASSERT_NE(parts.fakeAds, nullptr);

  AdRequested(AdType::Rewarded, "Reward", true).Invoke();
  Seconds(0.3f);
  EXPECT_EQ(log->Count<AdStarted>(), 1) << "from the simulated panel";
  EXPECT_TRUE(IsUp(parts.fakeAds));
  EXPECT_TRUE(IsActive(parts.fakeAds->rewardedAd.Get()));
  EXPECT_FALSE(IsActive(parts.fakeAds->interstitialAd.Get()));
  Seconds(8.0f);
  EXPECT_FALSE(sdk->Showing());
  EXPECT_EQ(log->Count<AdFinished>(), 0) << "the adapter publishes nothing; the developer has not chosen";

  TapOn(parts.fakeAds->rewardedAd->transform().Find("SkippedButton")->gameObject());
  const auto answer = OnlyAnswer();
  ASSERT_NE(answer, nullptr);
  EXPECT_EQ(answer->AdType, AdType::Rewarded);
  EXPECT_EQ(answer->AdResult, AdResult::Skipped);
  EXPECT_EQ(answer->SourceId, "Reward");
  Seconds(0.3f);
  EXPECT_FALSE(IsUp(parts.fakeAds));
}

TEST_F(AdsUiTest, WithSimulatedAdvertsOffTheAdapterAnswersWhileTheDesktopAdvertRuns) {
  MakeAdsScene();
  Seconds(2.0f);
  const AdsSceneParts parts = FindAdsSceneParts(*scene);
  ASSERT_NE(parts.desktopAdvert, nullptr);

  AdRequested(AdType::Rewarded, "Reward", true).Invoke();
  Frames(2);
  EXPECT_EQ(log->Count<AdStarted>(), 1);
  EXPECT_FALSE(IsUp(parts.fakeAds));
  ASSERT_TRUE(IsUp(parts.desktopAdvert));
  EXPECT_EQ(parts.desktopAdvert->countdownText->text, "5");
  Seconds(2.0f);
  EXPECT_EQ(parts.desktopAdvert->countdownText->text, "3");
  Seconds(3.0f);
  const auto answer = OnlyAnswer();
  ASSERT_NE(answer, nullptr);
  EXPECT_EQ(answer->AdResult, AdResult::Watched);
  EXPECT_EQ(answer->SourceId, "Reward");
  Frames(1);
  EXPECT_FALSE(IsUp(parts.desktopAdvert));
}

TEST_F(AdsUiTest, ClosingTheDesktopAdvertEarlyEarnsNothing) {
  MakeAdsScene();
  Seconds(2.0f);
  const AdsSceneParts parts = FindAdsSceneParts(*scene);
  AdRequested(AdType::Rewarded, "Revive", true).Invoke();
  Seconds(1.0f);
  ASSERT_TRUE(IsUp(parts.desktopAdvert));
  TapOn(parts.desktopAdvert->closeButton->gameObject());
  Frames(1);
  const auto answer = OnlyAnswer();
  ASSERT_NE(answer, nullptr);
  EXPECT_EQ(answer->AdResult, AdResult::Skipped);
  EXPECT_FALSE(IsUp(parts.desktopAdvert));
}

TEST_F(AdsUiTest, TheSimulatedAdvertsToggleShowsAndWritesTheSetting) {
  for (const bool saved : {false, true}) {
    SetFakeAds(saved);
    MakeScene([](Engine::Scene& s) {
      Engine::GameObject& object = s.CreateObject("FakeAdsToggle");
      object.AddComponent<Engine::Toggle>();
      object.AddComponent<FakeAdsToggle>();
    });
    auto* toggle = scene->FindObjectOfType<Engine::Toggle>();
    EXPECT_EQ(toggle->IsOn(), saved);
    toggle->SetIsOn(!saved);
    EXPECT_EQ(Settings::Default().Get<FakeAdsSavable>()->Value(), !saved);
  }
}

TEST_F(AdsUiTest, TheNoAdsButtonAsksForThePurchaseAndGoesOnceNoAdsBegins) {
  RegisterKeys();
  MakeAdapterScene();
  scene->Batch([&] {
    Engine::GameObject& object = scene->CreateObject("NoAdsButton");
    object.AddComponent<Engine::Button>();
    object.AddComponent<NoAdsButton>();
  });
  Engine::GameObject* button = scene->Find("NoAdsButton");
  button->GetComponent<Engine::Button>()->Click();
  EXPECT_EQ(log->Count<NoAdsPurchaseRequested>(), 1);
  EXPECT_FALSE(Adapter()->NoAds()) << "asking is not buying";

  NoAdsActivated().Invoke();
  EXPECT_FALSE(button->ActiveSelf());
  EXPECT_TRUE(Adapter()->NoAds());
}

TEST_F(AdsUiTest, TheRestoreButtonStaysOnlyOnIos) {
  for (const char* platform : {"iOS", "Android", "Linux", "Web"}) {
    SCOPED_TRACE(platform);
    log->Clear();
    MakeScene([platform](Engine::Scene& s) {
      Engine::GameObject& object = s.CreateObject("RestoreButton");
      object.AddComponent<Engine::Button>();
      object.AddComponent<IAPRestoreButton>()->platform = platform;
    });
    auto* button = scene->FindObjectOfType<Engine::Button>(true);
    EXPECT_EQ(button->gameObject().ActiveSelf(), std::string(platform) == "iOS");
    button->gameObject().GetComponent<IAPRestoreButton>()->OnClick();
    EXPECT_EQ(log->Count<IAPRestoreRequested>(), 1);
  }
}

}  // namespace
