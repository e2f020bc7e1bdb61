#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/ads/DesktopMediationSdk.hpp"

namespace {
using Engine::Ads::AdFormat;
using Engine::Ads::DesktopMediationSdk;
using Show = DesktopMediationSdk::ShowOutcome;

// The SDK stepped by hand, with every callback written down as it arrives.
class DesktopSdkTest : public ::testing::Test {
 protected:
  void SetUp() override { Fresh(); }
  // A new SDK, heard from its start.
  void Fresh() {
    sdk = std::make_unique<DesktopMediationSdk>();
    heard.clear();
    sdk->SetLog([](const std::string&) {});
    sdk->SdkInitialized.Add(this, [this](const auto&) { heard.push_back("initialised"); });
    for (const AdFormat format : {AdFormat::Interstitial, AdFormat::Rewarded}) {
      const std::string name = format == AdFormat::Interstitial ? "interstitial " : "rewarded ";
      auto& callbacks = sdk->CallbacksOf(format);
      callbacks.LoadFailed.Add(this, [this, name](const std::string&, int) { heard.push_back(name + "load failed"); });
      callbacks.Displayed.Add(this, [this, name](const std::string&) { heard.push_back(name + "displayed"); });
      callbacks.DisplayFailed.Add(this,
                                  [this, name](const std::string&, int) { heard.push_back(name + "display failed"); });
      callbacks.Hidden.Add(this, [this, name](const std::string&) { heard.push_back(name + "hidden"); });
    }
    sdk->RewardedReceivedReward.Add(this,
                                    [this](const std::string&, const std::string&, int) { heard.push_back("reward"); });
  }
  void Run(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds / 0.02f + 0.5f); ++i) sdk->Update(0.02f);
  }
  void Initialise() {
    sdk->SetSdkKey("key");
    sdk->InitializeSdk();
    Run(0.6f);
    heard.clear();
  }
  void LoadBoth() {
    sdk->Load(AdFormat::Interstitial, "i");
    sdk->Load(AdFormat::Rewarded, "r");
    Run(1.1f);
    heard.clear();
  }

  std::unique_ptr<DesktopMediationSdk> sdk;
  std::vector<std::string> heard;
};

using Heard = std::vector<std::string>;

TEST_F(DesktopSdkTest, AnAdvertIsACountdownInRealTimeThenItsRewardThenItsClosing) {
  Initialise();
  LoadBoth();
  sdk->Show(AdFormat::Rewarded, "r", "Revive");
  EXPECT_TRUE(heard.empty()) << "nothing calls back from inside Show";
  Run(0.02f);
  EXPECT_EQ(heard, Heard{"rewarded displayed"});
  ASSERT_TRUE(sdk->Showing());
  EXPECT_EQ(sdk->Showing()->placement, "Revive");
  Run(4.8f);
  EXPECT_NEAR(sdk->Showing()->SecondsLeft(), 0.18f, 0.03f);
  Run(0.2f);
  EXPECT_EQ(heard, (Heard{"rewarded displayed", "reward", "rewarded hidden"}));
  EXPECT_FALSE(sdk->Showing());
  EXPECT_FALSE(sdk->IsReady(AdFormat::Rewarded, "r")) << "a loaded advert is shown once";
}

TEST_F(DesktopSdkTest, EveryShowEndsInExactlyOneOfHiddenOrDisplayFailed) {
  struct Case {
    const char* what;
    std::function<void(DesktopMediationSdk&)> before;
    Heard expected;
    const char* unit = "i";
  };
  const Case cases[] = {
      {"watched", nullptr, {"interstitial displayed", "interstitial hidden"}},
      {"closed halfway",
       [](DesktopMediationSdk& s) { s.ScriptShows(AdFormat::Interstitial, {Show::ClosedEarly}); },
       {"interstitial displayed", "interstitial hidden"}},
      {"failing to display",
       [](DesktopMediationSdk& s) { s.ScriptShows(AdFormat::Interstitial, {Show::DisplayFailed}); },
       {"interstitial display failed"}},
      {"not loaded", nullptr, {"interstitial display failed"}, "never-loaded"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fresh();
    Initialise();
    LoadBoth();
    if (c.before) c.before(*sdk);
    sdk->Show(AdFormat::Interstitial, c.unit, "LevelTransition");
    Run(10.0f);
    EXPECT_EQ(heard, c.expected);
  }
}

TEST_F(DesktopSdkTest, ClosingARewardedAdvertBeforeItsEndEarnsNothing) {
  Initialise();
  LoadBoth();
  sdk->Show(AdFormat::Rewarded, "r", "Reward");
  Run(4.9f);
  sdk->CloseAdvert();
  Run(0.02f);
  EXPECT_EQ(heard, (Heard{"rewarded displayed", "rewarded hidden"}));
}

TEST_F(DesktopSdkTest, ASecondShowWhileOneIsOnScreenFailsAndLeavesTheFirstRunning) {
  Initialise();
  LoadBoth();
  sdk->Show(AdFormat::Rewarded, "r", "Reward");
  Run(1.0f);
  sdk->Show(AdFormat::Interstitial, "i", "LevelTransition");
  Run(5.0f);
  EXPECT_EQ(heard, (Heard{"rewarded displayed", "interstitial display failed", "reward", "rewarded hidden"}));
  EXPECT_TRUE(sdk->IsReady(AdFormat::Interstitial, "i")) << "still loaded for later";
}

TEST_F(DesktopSdkTest, ALoadFailureCallbackMayLoadAgainWithoutRecursing) {
  sdk->ScriptLoads(AdFormat::Rewarded,
                   std::vector<DesktopMediationSdk::LoadOutcome>(3, DesktopMediationSdk::LoadOutcome::NoFill));
  Initialise();
  int failures = 0;
  sdk->RewardedCallbacks.LoadFailed.Add(&failures, [&](const std::string& unit, int) {
    ++failures;
    sdk->Load(AdFormat::Rewarded, unit);
  });
  sdk->Load(AdFormat::Rewarded, "r");
  Run(1.0f);
  EXPECT_EQ(failures, 1) << "each retry waits for the SDK's answer";
  Run(3.0f);
  EXPECT_EQ(failures, 3);
  EXPECT_TRUE(sdk->IsReady(AdFormat::Rewarded, "r"));
}

TEST_F(DesktopSdkTest, ItInitialisesOnlyWithAKeyAndTellsALateListenerThatItIsReady) {
  sdk->InitializeSdk();
  Run(2.0f);
  EXPECT_FALSE(sdk->IsInitialized());
  EXPECT_TRUE(heard.empty());
  sdk->Load(AdFormat::Interstitial, "i");
  Run(0.02f);
  EXPECT_EQ(heard, Heard{"interstitial load failed"}) << "nothing loads before initialising";

  Initialise();
  EXPECT_TRUE(sdk->IsInitialized());
  sdk->InitializeSdk();  // a new adapter after a scene reload
  Run(0.02f);
  EXPECT_EQ(heard, Heard{"initialised"});
}

}  // namespace
