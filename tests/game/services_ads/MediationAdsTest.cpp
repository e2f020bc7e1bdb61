#include <gtest/gtest.h>

#include "AdsFixture.hpp"
#include "engine/core/GameObject.hpp"
#include "game/ads/MediationAds.hpp"
#include "game/services/keys/KeyManager.hpp"

namespace {
using namespace AdsTesting;
using Load = DesktopMediationSdk::LoadOutcome;
using Show = DesktopMediationSdk::ShowOutcome;

constexpr float Ready = 2.0f;  // initialised (0.5 s) and both adverts loaded (1 s) by then

// How one rewarded request goes, from the SDK's side.
struct RewardedCase {
  std::string what;
  std::function<void(DesktopMediationSdk&)> script;
  float requestAfter;  // seconds after start
  std::function<void(DesktopMediationSdk&)> duringAdvert;
  AdResult expected;
  bool started;   // AdStarted was published: an advert was ready and asked to show
  bool onScreen;  // the SDK put it on screen
};

class RewardedAnswerTest : public AdsTest, public ::testing::WithParamInterface<RewardedCase> {};

TEST_P(RewardedAnswerTest, IsOneAnswerCarryingTheRequestsSourceId) {
  const RewardedCase& c = GetParam();
  RegisterKeys();
  if (c.script) c.script(*sdk);
  MakeAdapterScene();
  Seconds(c.requestAfter);

  AdRequested(AdType::Rewarded, "Revive", true).Invoke();
  Frames(1);
  EXPECT_EQ(sdk->Showing().has_value(), c.onScreen);
  if (c.duringAdvert && sdk->Showing()) {
    Seconds(1.0f);
    c.duringAdvert(*sdk);
  }
  Seconds(8.0f);  // longer than any advert

  EXPECT_EQ(log->Count<AdStarted>(), c.started ? 1 : 0);
  const auto answer = OnlyAnswer();
  ASSERT_NE(answer, nullptr);
  EXPECT_EQ(answer->AdType, AdType::Rewarded);
  EXPECT_EQ(answer->SourceId, "Revive");
  EXPECT_EQ(answer->AdResult, c.expected) << ToString(answer->AdResult);
  if (c.started) {
    const auto& entries = log->entries;
    EXPECT_TRUE(std::dynamic_pointer_cast<const AdStarted>(entries.at(1).record))
        << "AdStarted comes before the answer";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RewardedAnswerTest,
    ::testing::Values(
        RewardedCase{"watched to its end", nullptr, Ready, nullptr, AdResult::Watched, true, true},
        RewardedCase{"closed halfway",
                     [](DesktopMediationSdk& s) { s.ScriptShows(AdFormat::Rewarded, {Show::ClosedEarly}); }, Ready,
                     nullptr, AdResult::Skipped, true, true},
        RewardedCase{"closed by the viewer", nullptr, Ready, [](DesktopMediationSdk& s) { s.CloseAdvert(); },
                     AdResult::Skipped, true, true},
        RewardedCase{"failing to reach the screen",
                     [](DesktopMediationSdk& s) { s.ScriptShows(AdFormat::Rewarded, {Show::DisplayFailed}); }, Ready,
                     nullptr, AdResult::NotReady, true, false},
        RewardedCase{
            "with nothing loaded",
            [](DesktopMediationSdk& s) { s.ScriptLoads(AdFormat::Rewarded, std::vector<Load>(50, Load::NoFill)); },
            Ready, nullptr, AdResult::NotReady, false, false},
        RewardedCase{"before the SDK is initialised", nullptr, 0.0f, nullptr, AdResult::NoConnection, false, false}),
    [](const auto& info) {
      std::string name;
      for (const char ch : info.param.what) name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
      return name;
    });

using MediationAdsTest = AdsTest;

TEST_F(MediationAdsTest, AFailedLoadIsRetriedUntilAnAdvertIsReadyAndEveryClosedAdvertLoadsTheNext) {
  RegisterKeys();
  sdk->ScriptLoads(AdFormat::Rewarded, {Load::NoFill, Load::NoFill, Load::NoFill});
  MakeAdapterScene();
  Seconds(Ready);
  AdRequested(AdType::Rewarded, "Reward", true).Invoke();
  EXPECT_EQ(log->All<AdFinished>().back()->AdResult, AdResult::NotReady) << "still retrying";

  Seconds(3.0f);  // the fourth load has succeeded
  ASSERT_TRUE(sdk->IsReady(AdFormat::Rewarded, RewardedUnit));
  for (const char* source : {"Reward", "GainCurrency"}) {
    log->Clear();
    AdRequested(AdType::Rewarded, source, true).Invoke();
    Seconds(5.0f + 1.0f + 0.1f);  // the advert, then the next load
    const auto answer = OnlyAnswer();
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer->AdResult, AdResult::Watched);
    EXPECT_EQ(answer->SourceId, source);
  }
}

TEST_F(MediationAdsTest, TheNoAdsStateAnswersInterstitialsWithoutAnAdvertButStillShowsRewardedOnes) {
  RegisterKeys();
  MakeAdapterScene();
  Seconds(Ready);
  NoAdsActivated().Invoke();

  AdRequested(AdType::Interstitial, "LevelTransition", false).Invoke();
  auto answer = OnlyAnswer();
  ASSERT_NE(answer, nullptr);
  EXPECT_EQ(answer->AdResult, AdResult::Watched) << "at once";
  EXPECT_EQ(log->Count<AdStarted>(), 0);
  Frames(1);
  EXPECT_FALSE(sdk->Showing());

  log->Clear();
  AdRequested(AdType::Rewarded, "Revive", true).Invoke();
  Frames(1);
  EXPECT_EQ(log->Count<AdStarted>(), 1);
  ASSERT_TRUE(sdk->Showing());
  EXPECT_EQ(sdk->Showing()->format, AdFormat::Rewarded);
  EXPECT_EQ(sdk->Showing()->placement, "Revive") << "the source id names the placement";
}

TEST_F(MediationAdsTest, AnInterstitialIsWatchedWhenClosedAtAnyPoint) {
  RegisterKeys();
  MakeAdapterScene();
  Seconds(Ready);
  AdRequested(AdType::Interstitial, "LevelTransition", false).Invoke();
  Seconds(1.0f);
  ASSERT_TRUE(sdk->Showing());
  sdk->CloseAdvert();
  Frames(1);
  const auto answer = OnlyAnswer();
  ASSERT_NE(answer, nullptr);
  EXPECT_EQ(answer->AdType, AdType::Interstitial);
  EXPECT_EQ(answer->AdResult, AdResult::Watched);
  EXPECT_EQ(answer->SourceId, "LevelTransition");
}

// The SDK lives across scene reloads; the adapter of the old scene must not answer any more.
TEST_F(MediationAdsTest, AfterAReloadEachRequestIsStillAnsweredOnce) {
  RegisterKeys();
  MakeAdapterScene();
  Seconds(Ready);
  scene->Reload();
  Frames(1);
  ASSERT_NE(Adapter(), nullptr);
  Seconds(Ready);

  log->Clear();
  AdRequested(AdType::Rewarded, "MultiplyCurrency", true).Invoke();
  Seconds(6.0f);
  const auto answer = OnlyAnswer();
  ASSERT_NE(answer, nullptr);
  EXPECT_EQ(answer->AdResult, AdResult::Watched);
}

// Without a value the service is off: no SDK, and every request counts as satisfied at once.
struct OffCase {
  std::string what;
  std::function<void()> keys;
  std::function<void(MediationAds&)> edit;
};

class ServiceOffTest : public AdsTest, public ::testing::WithParamInterface<OffCase> {};

TEST_P(ServiceOffTest, AnswersEveryRequestWatchedAtOnceWithoutTheSdk) {
  const OffCase& c = GetParam();
  if (c.keys) c.keys();
  MakeAdapterScene(c.edit);
  Seconds(Ready);
  EXPECT_FALSE(sdk->IsInitialized());
  EXPECT_FALSE(sdk->HasSdkKey());

  for (const AdType type : {AdType::Interstitial, AdType::Rewarded}) {
    log->Clear();
    AdRequested(type, "Source", type == AdType::Rewarded).Invoke();  // answered before Invoke returns
    const auto answer = OnlyAnswer();
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer->AdType, type);
    EXPECT_EQ(answer->AdResult, AdResult::Watched);
    EXPECT_EQ(answer->SourceId, "Source");
    EXPECT_EQ(log->Count<AdStarted>(), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, ServiceOffTest,
                         ::testing::Values(OffCase{"NoKeyAsset", nullptr, nullptr},
                                           OffCase{"EmptySdkKey", [] { RegisterKeys(""); }, nullptr},
                                           OffCase{"DevelopmentRun", [] { RegisterKeys(); },
                                                   [](MediationAds& a) { a.developmentRun = true; }},
                                           OffCase{"NoSdk", [] { RegisterKeys(); },
                                                   [](MediationAds& a) { a.sdk = nullptr; }}),
                         [](const auto& info) { return info.param.what; });

TEST_F(MediationAdsTest, AnEmptyAdvertUnitSwitchesOffOnlyItsType) {
  RegisterKeys(SdkKey, InterstitialUnit, "");
  MakeAdapterScene();
  Seconds(Ready);
  AdRequested(AdType::Rewarded, "Revive", true).Invoke();
  auto answer = OnlyAnswer();
  ASSERT_NE(answer, nullptr);
  EXPECT_EQ(answer->AdResult, AdResult::Watched);
  EXPECT_EQ(log->Count<AdStarted>(), 0);

  log->Clear();
  AdRequested(AdType::Interstitial, "LevelTransition", false).Invoke();
  Frames(1);
  EXPECT_EQ(log->Count<AdStarted>(), 1);
  EXPECT_TRUE(sdk->Showing());
}

TEST_F(MediationAdsTest, OffThePhonesThePerPlatformAdvertUnitsAreEmpty) {
  RegisterKeys();
  MakeAdapterScene([](MediationAds& a) { a.adUnitPlatform = "Linux"; });
  Seconds(Ready);
  EXPECT_TRUE(sdk->IsInitialized()) << "the SDK key is one for every platform";
  AdRequested(AdType::Rewarded, "Revive", true).Invoke();
  const auto answer = OnlyAnswer();
  ASSERT_NE(answer, nullptr);
  EXPECT_EQ(answer->AdResult, AdResult::Watched);
  EXPECT_EQ(log->Count<AdStarted>(), 0);
}

TEST_F(MediationAdsTest, TheSdkIsToldThePlayersAnswersAndItsLogNamesNoKey) {
  RegisterKeys();
  MediationAds& ads = MakeAdapterScene();
  EXPECT_TRUE(sdk->HasUserConsent());
  EXPECT_FALSE(sdk->IsAgeRestrictedUser());
  EXPECT_FALSE(sdk->DoNotSell());
  Seconds(Ready);
  AdRequested(AdType::Rewarded, "Revive", true).Invoke();
  Seconds(6.0f);
  ads.ShowMediationDebugger();
  ASSERT_FALSE(sdkLog.empty());
  bool debuggerLogged = false;
  for (const std::string& line : sdkLog) {
    for (const char* secret : {SdkKey, InterstitialUnit, RewardedUnit})
      EXPECT_EQ(line.find(secret), std::string::npos) << line;
    debuggerLogged = debuggerLogged || line.find("debugger") != std::string::npos;
  }
  EXPECT_TRUE(debuggerLogged);
}

}  // namespace
