#include <gtest/gtest.h>

#include "GameSceneFixture.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/Text.hpp"
#include "game/ads/AdsMessages.hpp"
#include "game/ads/DesktopAdvertPanel.hpp"
#include "game/ads/InterstitialAdPlacement.hpp"
#include "game/framework/save/GameState.hpp"
#include "game/gameplay/controller/Game.hpp"
#include "game/gameplay/levels/CustomLevel.hpp"
#include "game/screens/home/HomePanel.hpp"
#include "game/screens/level/LevelPanel.hpp"
#include "game/screens/revive/RevivePanel.hpp"
#include "game/screens/summary/LevelSummaryPanel.hpp"

namespace {
using namespace AdsTesting;
using Show = DesktopMediationSdk::ShowOutcome;

// Through the interface, as a player would: every press lands at a screen position.
TEST_F(AdsGameTest, AWonLevelsCurrencyIsDoubledByWatchingTheDesktopAdvert) {
  ComposeGame();  // the game's own levels: the first is won by one shot straight ahead
  StartAndSettle();
  Seconds(0.3f);
  ASSERT_TRUE(IsShown(*ui.home));
  TapOn(ui.home->playButton->gameObject());
  Shoot(0.0f);
  ASSERT_TRUE(RunUntil([&] { return log->Count<LevelFinished>() == 1; }, 15.0f)) << "won and finished";
  const auto finished = log->All<LevelFinished>()[0];
  ASSERT_EQ(finished->LevelResult, LevelResult::Completed);
  const int earned = static_cast<int>(static_cast<float>(finished->TotalScore) * 0.1f);
  ASSERT_GT(earned, 0);

  ASSERT_TRUE(RunUntil([&] { return IsTouchable(ui.summary->multiplyCurrencyButtonGroup.Get()); }, 2.0f));
  TapOn(ui.summary->multiplyCurrencyButton->gameObject());
  ASSERT_EQ(log->Count<AdRequested>(), 1);
  EXPECT_EQ(log->All<AdRequested>()[0]->SourceId, "MultiplyCurrency");
  Frames(1);
  ASSERT_TRUE(IsShown(*ads.desktopAdvert)) << "the advert covers the screen";
  EXPECT_EQ(ads.desktopAdvert->countdownText->text, "5");
  EXPECT_EQ(log->Count<AdStarted>(), 1);

  ASSERT_TRUE(RunUntil([&] { return log->Count<AdFinished>() > 0; }, 6.0f));
  EXPECT_FALSE(ads.desktopAdvert->content->gameObject().ActiveSelf()) << "gone with the advert";
  const auto answer = OnlyAnswer();
  ASSERT_NE(answer, nullptr);
  EXPECT_EQ(answer->AdResult, AdResult::Watched);
  EXPECT_EQ(answer->SourceId, "MultiplyCurrency");
  Seconds(0.1f);
  EXPECT_EQ(SavedCurrency(), 2 * earned) << "credited, then credited again";

  ASSERT_TRUE(RunUntil([&] { return log->Count<LevelTransitionFinished>() == 1; }, 3.0f));
  EXPECT_EQ(log->Count<LevelSummaryFinished>(), 1);
  EXPECT_EQ(log->Count<AdRequested>(), 1) << "no interstitial below level index 4";
  EXPECT_EQ(SavedCurrency(), 2 * earned);
}

// A lost shot-limited level: the offer of five more shots, answered by the desktop advert.
struct ReviveCase {
  const char* what;
  Show outcome;
  AdResult expected;
  bool toast;
};

class ReviveAdvertTest : public AdsGameTest, public ::testing::WithParamInterface<ReviveCase> {};

TEST_P(ReviveAdvertTest, TheAnswerReachesTheReviveOffer) {
  const ReviveCase& c = GetParam();
  auto oneShot = std::make_shared<CustomLevel>();
  oneShot->gameType = GameType::WihtShots;
  oneShot->numberOfShots = 1;
  oneShot->itemToWin = ItemType::CupCake;
  oneShot->spawnTemplate = SpawnTemplate::oneRow_3max;
  oneShot->StartItemsFloors = {Floor{{ItemType::Donut}}};
  oneShot->orderSpamItems = {ItemType::Cookie};
  sdk->ScriptShows(AdFormat::Rewarded, {c.outcome});
  TableSceneOptions options;
  options.testLevel = oneShot;
  ComposeGame(options);
  StartAndSettle();
  Seconds(0.3f);
  TapOn(ui.home->playButton->gameObject());
  Shoot(1.2f);  // wide of the donut: the only shot misses
  ASSERT_TRUE(RunUntil([&] { return IsShown(*ui.revive); }, 20.0f));
  ASSERT_TRUE(ui.revive->shotsButton->gameObject().ActiveSelf());

  TapOn(ui.revive->shotsButton->gameObject());
  ASSERT_EQ(log->Count<AdRequested>(), 1);
  ASSERT_TRUE(RunUntil([&] { return log->Count<AdFinished>() > 0; }, 6.0f));
  const auto answer = OnlyAnswer();
  ASSERT_NE(answer, nullptr);
  EXPECT_EQ(answer->SourceId, "Revive");
  EXPECT_EQ(answer->AdResult, c.expected);
  Frames(1);
  EXPECT_EQ(ads.messages->content->gameObject().ActiveSelf(), c.toast) << "the not-ready toast";

  if (c.expected == AdResult::Watched) {
    EXPECT_EQ(log->Count<ReviveUsed>(), 1);
    ASSERT_EQ(log->Count<MovesAdded>(), 1);
    EXPECT_EQ(log->All<MovesAdded>()[0]->Moves, 5);
    Seconds(0.4f);
    EXPECT_FALSE(ui.revive->content->gameObject().ActiveSelf());
    EXPECT_EQ(table.game->shotsCount, 5);
    return;
  }
  EXPECT_EQ(log->Count<ReviveUsed>(), 0);
  ASSERT_TRUE(IsTouchable(ui.revive->buttonGroup.Get())) << "the offer is back";
  // The next advert is loaded by the time the player tries again, and this one is watched.
  Seconds(1.5f);
  log->Clear();
  TapOn(ui.revive->shotsButton->gameObject());
  ASSERT_TRUE(RunUntil([&] { return log->Count<AdFinished>() > 0; }, 6.0f));
  ASSERT_NE(OnlyAnswer(), nullptr);
  EXPECT_EQ(OnlyAnswer()->AdResult, AdResult::Watched);
  EXPECT_EQ(log->Count<ReviveUsed>(), 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, ReviveAdvertTest,
                         ::testing::Values(ReviveCase{"Watched", Show::Watched, AdResult::Watched, false},
                                           ReviveCase{"ClosedEarly", Show::ClosedEarly, AdResult::Skipped, false},
                                           ReviveCase{"DisplayFailed", Show::DisplayFailed, AdResult::NotReady, true}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(AdsGameTest, AnInterstitialRunsAfterATransitionFromLevelIndexFourOnce30SecondsHavePassed) {
  SetSavedLevelIndex(4);
  ComposeGame();
  StartAndSettle();
  Seconds(0.3f);
  TapOn(ui.home->playButton->gameObject());
  Seconds(0.5f);
  TapOn(ui.level->backButton->gameObject());  // abandoning the level runs the transition
  ASSERT_TRUE(RunUntil([&] { return log->Count<LevelTransitionFinished>() == 1; }, 3.0f));
  EXPECT_EQ(log->Count<AdRequested>(), 0) << "within the first 30 s";

  Seconds(30.0f);
  ASSERT_TRUE(RunUntil([&] { return IsShown(*ui.home); }, 1.0f));
  TapOn(ui.home->playButton->gameObject());
  Seconds(0.5f);
  TapOn(ui.level->backButton->gameObject());
  ASSERT_TRUE(RunUntil([&] { return log->Count<LevelTransitionFinished>() == 2; }, 3.0f));
  ASSERT_EQ(log->Count<AdRequested>(), 1);
  EXPECT_EQ(log->All<AdRequested>()[0]->AdType, AdType::Interstitial);
  Frames(1);
  EXPECT_TRUE(IsShown(*ads.desktopAdvert));
  ASSERT_TRUE(RunUntil([&] { return log->Count<AdFinished>() > 0; }, 4.0f));
  EXPECT_EQ(OnlyAnswer()->AdResult, AdResult::Watched);
  EXPECT_GE(ads.interstitial->Timer(), 59.0f) << "the next one waits a minute";
}

}  // namespace
