#include <gtest/gtest.h>

#include "LevelFlowFixture.hpp"
#include "engine/core/GameObject.hpp"
#include "game/gameplay/controller/Game.hpp"
#include "game/gameplay/items/Item.hpp"
#include "game/gameplay/levels/LevelsManager.hpp"
#include "game/screens/home/HomePanel.hpp"
#include "game/screens/level/LevelPanel.hpp"
#include "game/screens/revive/RevivePanel.hpp"
#include "game/screens/summary/LevelSummaryPanel.hpp"

namespace {
using namespace LevelFlowTesting;

// Levels played through the interface, as a player would: every press lands at a screen position.
class EndToEndTest : public LevelFlowTest {
 protected:
  void SetUp() override {
    LevelFlowTest::SetUp();
    AcceptPolicyBefore();
  }
  std::string HomeLevelLabel() const {
    return scene->Find("HomePanel")
        ->transform()
        .Find("Content")
        ->Find("LevelNumber")
        ->gameObject()
        .GetComponent<Engine::Text>()
        ->text;
  }
  bool IsTouchable(const Engine::Ref<Engine::CanvasGroup>& group) const {
    return group && group->blocksRaycasts && group->alpha > 0.999f;
  }
};

TEST_F(EndToEndTest, TheFirstLevelIsWonCreditedAndTheHomePanelOffersTheSecond) {
  Compose(TableSceneOptions{});  // the game's own level list
  StartAndSettle();
  Seconds(0.3f);
  ASSERT_TRUE(IsShown(*ui.home));
  EXPECT_EQ(HomeLevelLabel(), "Level 1");

  TapOn(ui.home->playButton);
  ASSERT_EQ(log->Count<LevelStarted>(), 1);
  EXPECT_EQ(log->All<LevelStarted>()[0]->LevelIndex, 0);
  Seconds(0.3f);
  EXPECT_TRUE(IsHidden(*ui.home));
  EXPECT_TRUE(IsShown(*ui.level));

  // The first level: a muffin waits in the middle and the next item is a muffin; straight ahead wins.
  Shoot(0.0f);
  ASSERT_TRUE(RunUntil([&] { return log->Count<LevelFinished>() == 1; }, 15.0f)) << "won and finished";
  const auto finished = log->All<LevelFinished>()[0];
  ASSERT_EQ(finished->LevelResult, LevelResult::Completed);
  ASSERT_GT(finished->TotalScore, 0);
  const int earned = static_cast<int>(static_cast<float>(finished->TotalScore) * 0.1f);

  ASSERT_TRUE(RunUntil([&] { return IsShown(*ui.summary); }, 1.0f));
  EXPECT_EQ(ui.summary->currencyCounter->CurrentValue(), earned);
  ASSERT_TRUE(RunUntil([&] { return IsTouchable(ui.summary->declineCurrencyButtonGroup); }, 5.0f));
  EXPECT_EQ(SavedCurrency(), earned) << "credited before the choice";
  TapOn(ui.summary->declineCurrencyButton);
  ASSERT_EQ(log->Count<LevelSummaryFinished>(), 1) << "the decline button was hit at its place";

  ASSERT_TRUE(RunUntil([&] { return log->Count<LevelTransitionFinished>() == 1; }, 3.0f));
  const auto spawned = log->All<LevelSpawned>();
  ASSERT_EQ(spawned.size(), 2u);
  EXPECT_EQ(spawned[1]->CustomLevel, table.levels->customLevels.at(1).get()) << "the second level is on the table";
  EXPECT_EQ(SavedLevelIndex(), 1);
  EXPECT_EQ(SavedCurrency(), earned) << "declining keeps the single credit";
  ASSERT_TRUE(RunUntil([&] { return IsShown(*ui.home); }, 1.0f));
  EXPECT_EQ(HomeLevelLabel(), "Level 2");
  ASSERT_TRUE(RunUntil([&] { return ui.home->playButton->gameObject().ActiveSelf(); }, 2.0f));
  TapOn(ui.home->playButton);
  EXPECT_EQ(log->All<LevelStarted>().back()->LevelIndex, 1);
}

TEST_F(EndToEndTest, AShotLimitedLevelLostAndTheReviveDeclinedIsPlayedAgain) {
  auto oneShot = MakeLevel([](CustomLevel& l) {
    l.gameType = GameType::WihtShots;
    l.numberOfShots = 1;
    l.itemToWin = ItemType::CupCake;
    l.spawnTemplate = SpawnTemplate::oneRow_3max;
    l.StartItemsFloors = {Floor{{ItemType::Donut}}};
    l.orderSpamItems = {ItemType::Cookie};
  });
  TableSceneOptions options;
  options.customLevels = {oneShot, MakeLevel()};
  Compose(options);
  StartAndSettle();
  Seconds(0.3f);
  EXPECT_EQ(HomeLevelLabel(), "Level 1");
  TapOn(ui.home->playButton);
  ASSERT_EQ(table.game->gameType, GameType::WihtShots);

  Shoot(1.2f);  // wide of the donut: the only shot misses
  ASSERT_TRUE(RunUntil([&] { return log->Count<LevelFinished>() == 1; }, 20.0f));
  EXPECT_EQ(log->All<LevelFinished>()[0]->LevelResult, LevelResult::Failed);
  ASSERT_TRUE(RunUntil([&] { return IsShown(*ui.revive); }, 1.0f));
  EXPECT_TRUE(ui.revive->shotsButton->gameObject().ActiveSelf());
  EXPECT_TRUE(IsHidden(*ui.level));

  TapOn(ui.revive->declineReviveButton);
  ASSERT_EQ(log->Count<ReviveDeclined>(), 1);
  ASSERT_TRUE(RunUntil([&] { return log->Count<LevelTransitionFinished>() == 1; }, 3.0f));
  const auto spawned = log->All<LevelSpawned>();
  ASSERT_EQ(spawned.size(), 2u);
  EXPECT_EQ(spawned[1]->CustomLevel, oneShot.get()) << "the same level again";
  EXPECT_EQ(SavedLevelIndex(), 0);
  EXPECT_EQ(log->Count<LevelSummaryStarted>(), 0);
  ASSERT_TRUE(RunUntil([&] { return IsShown(*ui.home); }, 1.0f));
  EXPECT_EQ(HomeLevelLabel(), "Level 1");
  ASSERT_TRUE(RunUntil([&] { return log->Count<AllStartItemsSpawned>() == 2; }, 2.0f));
  EXPECT_EQ(table.game->shotsCount, 1) << "the shot is back";
  int donuts = 0;
  for (Item* item : scene->FindObjectsOfType<Item>()) donuts += item->id == ItemType::Donut ? 1 : 0;
  EXPECT_EQ(donuts, 1) << "the table is laid out anew";
}

}  // namespace
