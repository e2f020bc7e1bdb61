#include <nlohmann/json.hpp>

#include <algorithm>
#include <memory>

#include "AnalyticsFixture.hpp"
#include "engine/platform/services/LocalAnalyticsSdk.hpp"
#include "game/framework/save/GameState.hpp"
#include "game/framework/types/Collectible.hpp"
#include "game/services/analytics/AnalyticsAdapter.hpp"
#include "game/services/analytics/AnalyticsEventSerializer.hpp"
#include "game/services/analytics/TemplateAnalyticsParameters.hpp"

namespace AnalyticsTesting {
namespace {

using Analytics::Internal::AnalyticsEventSerializer;
using Params = AnalyticsParameterList;

template <class T>
std::optional<Analytics::Internal::AnalyticsSerializedEvent> Serialized(const T& record) {
  return AnalyticsEventSerializer::Serialize(record);
}

TEST(AnalyticsEventSerializerTest, WritesEachMarkedMemberByItsNameInDeclaredOrder) {
  Collectible skin("Dino-03(Clone)", CollectibleType::Currency);
  struct Case {
    std::optional<Analytics::Internal::AnalyticsSerializedEvent> got;
    std::string id;
    Params parameters;
  };
  const Case cases[] = {
      {Serialized(LevelFinished(0, LevelResult::Completed, 120)),
       "LevelFinished",
       {{"LevelIndex", "0"}, {"LevelResult", "Completed"}, {"TotalScore", "120"}}},
      {Serialized(LevelFinished(4, LevelResult::Exited, 0)),
       "LevelFinished",
       {{"LevelIndex", "4"}, {"LevelResult", "Exited"}, {"TotalScore", "0"}}},
      {Serialized(LevelStarted(0, 3, 1.0f)), "LevelStarted", {{"LevelIndex", "0"}}},
      {Serialized(AdRequested(AdType::Rewarded, "Revive", true)),
       "AdRequested",
       {{"AdType", "Rewarded"}, {"SourceId", "Revive"}}},
      {Serialized(AdFinished(AdType::Interstitial, AdResult::Watched, "")),
       "AdFinished",
       {{"AdType", "Interstitial"}, {"AdResult", "Watched"}, {"SourceId", ""}}},
      {Serialized(DailyActivityDetected(true, 0)),
       "DailyActivityDetected",
       {{"IsFirstDailySession", "true"}, {"ConsecutiveDaysCount", "0"}}},
      {Serialized(CollectibleUnlocked(&skin)),
       "CollectibleUnlocked",
       {{"CollectibleId", "Dino-03"}, {"CollectibleType", "Currency"}}},
      {Serialized(CollectibleUnlocked(nullptr)),
       "CollectibleUnlocked",
       {{"CollectibleId", ""}, {"CollectibleType", "None"}}},
      {Serialized(ReviveDeclined()), "ReviveDeclined", {}},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(c.got) << c.id;
    EXPECT_EQ(c.got->EventId, c.id);
    EXPECT_EQ(c.got->Parameters, c.parameters) << c.id;
  }
  EXPECT_FALSE(Serialized(ScoreAdded(10, 20, {})));
  EXPECT_FALSE(Serialized(LevelWin()));
}

TEST_F(AnalyticsTest, AMarkedRecordSendsItsParametersInOrderThenTheGlobalsInRegistrationOrder) {
  AddManager();
  Frames(1);
  GameState::Default().Get<CurrencySavable>()->SetValue(75);
  GameState::Default().Get<LevelIndexSavable>()->SetValue(6);
  AnalyticsParameterRegistered("Currency", [] {
    return std::to_string(GameState::Default().Get<CurrencySavable>()->Value());
  }).Invoke();
  AnalyticsParameterRegistered("LevelIndex", [] { return std::string("saved"); }).Invoke();
  AnalyticsParameterRegistered("Currency", [] { return std::string("second registration"); }).Invoke();
  AnalyticsParameterRegistered("Zeta", [] { return std::string("z"); }).Invoke();

  LevelFinished(2, LevelResult::Failed, 40).Invoke();
  ReviveUsed().Invoke();
  ScoreAdded(5, 5, {}).Invoke();  // not reported

  ASSERT_EQ(heard.size(), 2u);
  EXPECT_EQ(heard[0].id, "LevelFinished");
  EXPECT_EQ(
      heard[0].parameters,
      (Params{{"LevelIndex", "2"}, {"LevelResult", "Failed"}, {"TotalScore", "40"}, {"Currency", "75"}, {"Zeta", "z"}}))
      << "the record's LevelIndex wins, and the first registration of a name";
  EXPECT_EQ(heard[1].id, "ReviveUsed");
  EXPECT_EQ(heard[1].parameters, (Params{{"Currency", "75"}, {"LevelIndex", "saved"}, {"Zeta", "z"}}));
}

// A listener that spends currency when a level starts, as the consequence of the record.
struct SpendOnStart {
  void OnLevelStarted(const LevelStarted&) { GameState::Default().Get<CurrencySavable>()->SetValue(3); }
};

TEST_F(AnalyticsTest, GlobalsAreReadAfterEveryConsequenceOfTheRecordAndNotBeforeRegistration) {
  AddManager();
  SpendOnStart spender;
  Orvel::Event<LevelStarted>::AddListener(&spender, &SpendOnStart::OnLevelStarted);
  LevelStarted(0, 1, 1.0f).Invoke();  // before any registration: no globals
  GameState::Default().Get<CurrencySavable>()->SetValue(10);
  scene->CreateObject("Parameters").AddComponent<TemplateAnalyticsParameters>();
  Frames(1);
  LevelStarted(1, 1, 1.0f).Invoke();
  Orvel::Event<LevelStarted>::RemoveListener(&spender, &SpendOnStart::OnLevelStarted);

  ASSERT_EQ(heard.size(), 2u);
  EXPECT_EQ(heard[0].parameters, (Params{{"LevelIndex", "0"}}));
  EXPECT_EQ(heard[1].parameters, (Params{{"LevelIndex", "1"}, {"Currency", "3"}}));
}

TEST_F(AnalyticsTest, UnlockProgressIsTheShareOfCountedUnlocksAndZeroWhenNothingCounts) {
  EXPECT_EQ(TemplateAnalyticsParameters::FormatUnlockProgress(0, 0), "0.00");
  EXPECT_EQ(TemplateAnalyticsParameters::FormatUnlockProgress(1, 4), "0.25");
  EXPECT_EQ(TemplateAnalyticsParameters::FormatUnlockProgress(2, 3), "0.67");
  EXPECT_EQ(TemplateAnalyticsParameters::FormatUnlockProgress(8, 8), "1.00");

  AddManager();
  auto* parameters = scene->CreateObject("Parameters").AddComponent<TemplateAnalyticsParameters>();
  parameters->hasCollection = true;  // a collection of which nothing can be unlocked
  Frames(1);
  CollectionPanelRequested().Invoke();
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0].parameters, (Params{{"Currency", "0"}, {"LevelIndex", "0"}, {"UnlockProgress", "0.00"}}));
}

TEST_F(AnalyticsTest, WithoutACollectionThereIsNoUnlockProgress) {
  AddManager();
  scene->CreateObject("Parameters").AddComponent<TemplateAnalyticsParameters>();
  Frames(1);
  NoAdsPurchaseRequested().Invoke();
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0].parameters, (Params{{"Currency", "0"}, {"LevelIndex", "0"}}));
}

class AnalyticsAdapterTest : public AnalyticsTest {
 protected:
  std::shared_ptr<Engine::Analytics::LocalAnalyticsSdk> sdk;

  AnalyticsAdapter& AddAdapter(const std::string& platform = "Android") {
    sdk = std::make_shared<Engine::Analytics::LocalAnalyticsSdk>(dir / "analytics.db");
    AnalyticsAdapter* adapter = nullptr;
    scene->Batch([&] {
      adapter = scene->CreateObject("Adapter").AddComponent<AnalyticsAdapter>();
      adapter->sdk = sdk;
      adapter->keyPlatform = platform;
    });
    return *adapter;
  }
};

TEST_F(AnalyticsAdapterTest, WithoutAKeyNothingIsSentAndNothingStored) {
  // An empty key, or a desktop run reading a phone's key pair (empty off the phones).
  const std::pair<std::string, std::string> cases[] = {{"", "Android"}, {"android-key", "Linux"}};
  for (const auto& [key, platform] : cases) {
    Engine::Resources::ClearRegistryForTests();
    KeyManager::ResetForTests();
    RegisterKeys(key);
    scene = std::make_unique<Engine::Scene>();
    heard.clear();
    AddManager();
    AnalyticsAdapter& adapter = AddAdapter(platform);
    Frames(1);
    LevelStarted(0, 1, 1.0f).Invoke();
    sdk->Flush();
    EXPECT_EQ(heard.size(), 1u) << "the event is made, and dropped by the adapter";
    EXPECT_FALSE(adapter.IsInitialized()) << platform;
    EXPECT_FALSE(sdk->IsBuilt()) << platform;
  }
  sdk.reset();
  scene.reset();
  EXPECT_TRUE(std::filesystem::is_empty(dir));
}

TEST_F(AnalyticsAdapterTest, WithAKeyEveryEventReachesTheLogWithItsParameters) {
  RegisterKeys("android-analytics-key");
  AddManager();
  AnalyticsAdapter& adapter = AddAdapter();
  scene->CreateObject("Parameters").AddComponent<TemplateAnalyticsParameters>();
  Frames(1);
  ASSERT_TRUE(adapter.IsInitialized());
  LevelStarted(0, 1, 1.0f).Invoke();
  AdRequested(AdType::Rewarded, "Revive", false).Invoke();
  sdk->Flush();

  const auto entries = sdk->Log()->ReadAll();
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].name, "LevelStarted");
  EXPECT_EQ(entries[0].parameters, (Params{{"LevelIndex", "0"}, {"Currency", "0"}}));
  EXPECT_EQ(entries[1].name, "AdRequested");
  EXPECT_EQ(entries[1].parameters,
            (Params{{"AdType", "Rewarded"}, {"SourceId", "Revive"}, {"Currency", "0"}, {"LevelIndex", "0"}}));
}

}  // namespace
}  // namespace AnalyticsTesting
