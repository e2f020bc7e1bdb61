#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "game/framework/events/RecordInfo.hpp"
#include "game/framework/events/Records.hpp"
#include "game/framework/types/Collectible.hpp"

namespace {

using Parameters = std::vector<std::pair<std::string, std::string>>;

struct RecordCase {
  std::shared_ptr<const Orvel::Internal::AbstractEvent> record;
  std::string name;
  bool isAnalyticsEvent;
  Parameters parameters;
};

Collectible skinCopy("Dino-03(Clone)", CollectibleType::Currency);

// Analytics sees a record only as EventProcessed::InnerEvent, so everything is read through the base.
TEST(RecordInfoTest, RecordsDescribeTheirMarkersAndFormatTheirMarkedMembers) {
  const std::vector<RecordCase> cases = {
      {std::make_shared<AdRequested>(AdType::Rewarded, "Revive", true),
       "AdRequested",
       true,
       {{"AdType", "Rewarded"}, {"SourceId", "Revive"}}},
      {std::make_shared<AdFinished>(AdType::Interstitial, AdResult::NotReady, "LevelTransition"),
       "AdFinished",
       true,
       {{"AdType", "Interstitial"}, {"AdResult", "NotReady"}, {"SourceId", "LevelTransition"}}},
      // A value outside the enumeration has no name and is written as its number.
      {std::make_shared<AdFinished>(AdType::Rewarded, static_cast<AdResult>(9), ""),
       "AdFinished",
       true,
       {{"AdType", "Rewarded"}, {"AdResult", "9"}, {"SourceId", ""}}},
      {std::make_shared<DailyActivityDetected>(true, 4),
       "DailyActivityDetected",
       true,
       {{"IsFirstDailySession", "true"}, {"ConsecutiveDaysCount", "4"}}},
      {std::make_shared<LevelStarted>(0, 10, 1.5f), "LevelStarted", true, {{"LevelIndex", "0"}}},
      {std::make_shared<LevelFinished>(0, LevelResult::Exited, 1234),
       "LevelFinished",
       true,
       {{"LevelIndex", "0"}, {"LevelResult", "Exited"}, {"TotalScore", "1234"}}},
      // The derived id and type are reported, never the collectible object.
      {std::make_shared<CollectibleUnlocked>(&skinCopy),
       "CollectibleUnlocked",
       true,
       {{"CollectibleId", "Dino-03"}, {"CollectibleType", "Currency"}}},
      {std::make_shared<ComboMultiplierChanged>(-3), "ComboMultiplierChanged", true, {{"ComboMultiplier", "-3"}}},
      {std::make_shared<AdLureShown>("MultiplyCurrency"), "AdLureShown", true, {{"SourceId", "MultiplyCurrency"}}},
      {std::make_shared<RatingSubmitted>(5), "RatingSubmitted", true, {{"Rating", "5"}}},
      {std::make_shared<ReviveDeclined>(), "ReviveDeclined", true, {}},
      {std::make_shared<TapDetected>(glm::vec2(1, 2), false), "TapDetected", false, {}},
      {std::make_shared<EventProcessed>(std::make_shared<ReviveUsed>()), "EventProcessed", false, {}},
  };
  for (const RecordCase& expected : cases) {
    SCOPED_TRACE(expected.name);
    const Orvel::RecordInfo& info = expected.record->Describe();
    EXPECT_EQ(info.Name, expected.name);
    EXPECT_EQ(info.IsAnalyticsEvent, expected.isAnalyticsEvent);
    EXPECT_EQ(Orvel::AnalyticsParameters(*expected.record), expected.parameters);
  }
}

template <class... Records>
struct RecordList {};

template <class... Records>
std::vector<Orvel::RecordInfo> InfosOf(RecordList<Records...>) {
  return {Records::Info...};
}

TEST(RecordInfoTest, RecordNamesAreDistinctAndExactlyTheReportedOnesAreAnalyticsEvents) {
  const RecordList<
      AdRequested, AdStarted, AdFinished, AdLureShown, NoAdsPurchaseRequested, NoAdsPurchaseCompleted, NoAdsActivated,
      IAPRestoreRequested, AnalyticsParameterRegistered, AnalyticsEventInvoked, DailyActivityDetected, TapDetected,
      HoldStartDetected, HoldEndDetected, SwipeStartDetected, SwipeEndDetected, LevelSpawned, LevelStartRequested,
      LevelStarted, LevelFinished, LevelWin, LevelLoss, LevelProgressAdded, LevelSummaryStarted, LevelSummaryFinished,
      LevelTransitionStarted, LevelTransitionFinished, PauseToggled, BackToHomeRequested, ReviveUsed, ReviveDeclined,
      DinoRevived, MovesAdded, SpawnItem, SpawnWinItem, AllStartItemsSpawned, StopDrag, ShootItemOnFloor, MergeItems,
      NextItemSpawned, Eat, LeftTable, TouchingDino, HealthIsOver, ChangeNumberItemsToWin, ChangeNumberShots,
      ScoreAdded, ComboMultiplierChanged, CollectibleUnlocked, CollectionElementFeatured, CollectionPanelRequested,
      CollectionSectionChanged, ShopDinoChanged, RewardPanelRequested, SettingsPanelRequested, DeveloperPanelRequested,
      PolicyAccepted, RatingSubmitted, VibrationRequested, CameraShakeRequested, CameraBlinkRequested,
      ReferenceResolutionChanged, LocalizationChanged, SavableChanged, PrefsChanged, EventProcessed>
      allRecords;
  const std::vector<Orvel::RecordInfo> infos = InfosOf(allRecords);

  std::set<std::string_view> names, analyticsEvents;
  for (const Orvel::RecordInfo& info : infos) {
    names.insert(info.Name);
    if (info.IsAnalyticsEvent) analyticsEvents.insert(info.Name);
    if (!info.IsAnalyticsEvent) {
      EXPECT_TRUE(info.Parameters().empty()) << info.Name;
    }
  }
  EXPECT_EQ(names.size(), infos.size());
  EXPECT_EQ(analyticsEvents,
            (std::set<std::string_view>{"AdRequested", "AdFinished", "AdLureShown", "DailyActivityDetected",
                                        "NoAdsPurchaseRequested", "NoAdsPurchaseCompleted", "CollectibleUnlocked",
                                        "CollectionPanelRequested", "ComboMultiplierChanged", "LevelFinished",
                                        "LevelStarted", "RatingSubmitted", "ReviveDeclined", "ReviveUsed"}));
}

TEST(RecordInfoTest, NumbersAreWrittenAsPlainDecimals) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {Orvel::ToAnalyticsText(0.1f), "0.1"},
      {Orvel::ToAnalyticsText(1.0f), "1"},
      {Orvel::ToAnalyticsText(-2.5f), "-2.5"},
      {Orvel::ToAnalyticsText(-2147483647 - 1), "-2147483648"},
      {Orvel::ToAnalyticsText(false), "false"}};
  for (const auto& [written, expected] : cases) EXPECT_EQ(written, expected);
}

TEST(RecordInfoTest, DisplayIndexIsTheOneBasedLevelNumber) {
  EXPECT_EQ(LevelStarted(0, 10, 1.0f).DisplayIndex(), 1);
  EXPECT_EQ(LevelFinished(4, LevelResult::Completed, 0).DisplayIndex(), 5);
}

TEST(RecordInfoTest, CollectibleIdDropsEveryInstanceTag) {
  EXPECT_EQ(Collectible("Dino-01(Clone)(Clone)", CollectibleType::None).UniqueId(), "Dino-01");
  EXPECT_EQ(Collectible("Dino-01", CollectibleType::None).UniqueId(), "Dino-01");
  EXPECT_EQ(CollectibleUnlocked(nullptr).CollectibleId(), "");
}

}  // namespace
