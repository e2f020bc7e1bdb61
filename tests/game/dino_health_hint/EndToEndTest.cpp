#include <gtest/gtest.h>

#include <optional>

#include "DinoFixture.hpp"
#include "engine/ui/Slider.hpp"
#include "game/framework/save/GameState.hpp"
#include "game/gameplay/items/Item.hpp"
#include "game/screens/home/HomePanel.hpp"
#include "game/screens/level/LevelPanel.hpp"
#include "game/screens/revive/RevivePanel.hpp"

namespace {
using namespace DinoTesting;
using A = DinoAnimations;

class EndToEndTest : public DinoTest {
 protected:
  float Health() const { return dinoUi.health->healthSlider->Value(); }
  bool BarDraining() const { return dinoUi.health->gameObject().ActiveInHierarchy(); }
};

// A health level played through the interface: the bar drains only while the level is played, the
// empty bar loses it, the revive offer's button (the advert answered Watched) gives half a bar back,
// and the level is then won with a shot.
TEST_F(EndToEndTest, AHealthLevelLostByDrainingIsRevivedThroughTheOfferAndThenWon) {
  GameState::Default().Get<PolicyAcceptedSavable>()->SetValue(true);
  ComposeGame(MakeLevel([](CustomLevel& l) {
    l.gameType = GameType::WithHealth;
    l.itemToWin = ItemType::CupCake;
    l.spawnTemplate = SpawnTemplate::oneRow_3max;
    l.StartItemsFloors = {Floor{{std::nullopt, ItemType::Muffin, std::nullopt}}};
    l.orderSpamItems = {ItemType::Muffin};
  }));
  ASSERT_NE(dinoUi.health, nullptr);
  ASSERT_NE(ui.level, nullptr);
  ASSERT_EQ(dinoUi.health->gameObject().GetComponentInParent<LevelPanel>(), ui.level)
      << "the bar sits in the level panel";
  Frames(1);
  ASSERT_TRUE(RunUntil(
      [&] { return log->Count("AllStartItemsSpawned") == 1 && WaitingItem() && WaitingItem()->isOnFloor; }, 5.0f));
  const float atHome = Health();
  Seconds(5.0f);  // at home: the level is laid out but not played
  EXPECT_FALSE(BarDraining());
  EXPECT_FLOAT_EQ(Health(), atHome) << "no drain before the start";
  EXPECT_NEAR(Health(), 1.0f, 0.001f);
  ASSERT_TRUE(ui.home->playButton->gameObject().ActiveSelf());

  TapOn(ui.home->playButton->gameObject());
  ASSERT_EQ(log->Count("LevelStarted"), 1);
  const double startedAt = log->First("LevelStarted");
  EXPECT_TRUE(BarDraining());
  EXPECT_EQ(Shown(), A::Hello);

  ASSERT_TRUE(RunUntil([&] { return log->Count("LevelLoss") == 1; }, 45.0f)) << "lost by draining";
  EXPECT_NEAR(log->First("LevelLoss") - startedAt, 40.0, 0.1);
  EXPECT_EQ(log->Count("HealthIsOver"), 1);
  EXPECT_EQ(game->state, DinoGameState::GameOver);
  Seconds(1.1f);
  EXPECT_EQ(Shown(), A::Sick) << "the dinosaur slumps a second after the loss";
  ASSERT_TRUE(RunUntil([&] { return IsShown(*ui.revive); }, 2.0f));
  EXPECT_EQ(Orvel::Event<LevelFinished>::Last()->LevelResult, LevelResult::Failed);
  EXPECT_FALSE(BarDraining()) << "the offer covers the level";

  TapOn(ui.revive->reviveButton->gameObject());
  ASSERT_EQ(log->Count("AdRequested"), 1) << "the revive button asked for the advert";
  AdFinished(AdType::Rewarded, AdResult::Watched, RevivePanel::AdSourceId).Invoke();
  ASSERT_EQ(log->Count("DinoRevived"), 1);
  EXPECT_FLOAT_EQ(Health(), 0.5f) << "half a bar back from empty";
  EXPECT_EQ(game->state, DinoGameState::InProcess);
  EXPECT_EQ(Shown(), A::Hello) << "greets the second chance";
  ASSERT_TRUE(RunUntil([&] { return IsShown(*ui.level) && !IsShown(*ui.revive); }, 1.0f));
  EXPECT_TRUE(BarDraining());
  EXPECT_LT(Health(), 0.5f);
  EXPECT_GT(Health(), 0.45f);

  // The waiting muffin onto the table's muffin makes the cupcake, which flies into the mouth.
  Seconds(0.6f);  // the greeting is over
  Shoot(0.0f);
  ASSERT_TRUE(RunUntil([&] { return log->Count("LevelWin") == 1; }, 10.0f)) << "the target kind made";
  float beforeEat = Health();
  ASSERT_TRUE(RunUntil(
      [&] {
        if (log->Count("Eat") >= 1) return true;
        beforeEat = Health();
        return false;
      },
      10.0f))
      << "the win item is eaten";
  EXPECT_NEAR(Health() - beforeEat, 0.25f, 0.001f) << "feeding refills a quarter";
  ASSERT_GE(log->Count("LeftTable"), 1) << "it flew over the table's edge into the mouth";
  EXPECT_EQ(Shown(), A::Eat);
  const double eatenAt = log->First("LeftTable");
  ASSERT_TRUE(RunUntil([&] { return Shown() == A::Jump; }, 3.0f)) << "the victory";
  EXPECT_NEAR(Now() - eatenAt, 1.0, 0.05);
  ASSERT_TRUE(RunUntil([&] { return log->Count("LevelFinished") == 2; }, 8.0f));
  EXPECT_EQ(Orvel::Event<LevelFinished>::Last()->LevelResult, LevelResult::Completed);
  EXPECT_EQ(log->Count("HealthIsOver"), 1);
  EXPECT_EQ(Shown(), A::Jump) << "held to the end";
}

}  // namespace
