#include <gtest/gtest.h>

#include "GameplayFixture.hpp"
#include "game/gameplay/levels/LevelsManager.hpp"

namespace {
using Engine::Vector3;
using GameplayTesting::MakeLevel;

class ControllerTest : public GameplayTesting::GameplayTest {
 protected:
  void Play(std::shared_ptr<CustomLevel> level) {
    Compose(std::move(level));
    SpawnLevel();
    RequestPlay();
    log->Clear();
  }
  // A merge as an item reports it, on the table.
  static void Merge(ItemType made) { MergeItems(static_cast<int>(made), Vector3(0.0f, 0.5f, 6.0f)).Invoke(); }
  // An item that keeps rising, too fast to be put to sleep, so the table never settles.
  void AddFloater() {
    Item* floater = Place(ItemType::Cookie, Vector3(-2.0f, 6.0f, 2.0f));
    floater->rb->useGravity = false;
    floater->rb->SetVelocity(Vector3(0.0f, 1.0f, 0.0f));
  }
};

TEST_F(ControllerTest, ComboGrowsAlongAChainAndCarriesIntoTheNextLevelUntilAPickUp) {
  Play(MakeLevel());
  game->comboMultiplier = 0;  // as a pick-up leaves it
  Merge(ItemType::Muffin);
  Merge(ItemType::CupCake);
  Merge(ItemType::Donut);
  EXPECT_EQ(log->Values("ComboMultiplierChanged"), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(log->Values("ScoreAdded"), (std::vector<int>{10, 40, 90}));
  EXPECT_EQ(log->Named("ScoreAdded").back().b, 140);
  EXPECT_EQ(game->totalScore, 140);

  LevelTransitionStarted().Invoke();
  EXPECT_EQ(game->totalScore, 0);
  log->Clear();
  Merge(ItemType::Muffin);  // before any pick-up in the new level
  EXPECT_EQ(log->Values("ScoreAdded"), std::vector<int>{40});
  EXPECT_EQ(log->Named("ScoreAdded").back().b, 40);
}

TEST_F(ControllerTest, NextItemSpawnedOnlyForEachNewHighestKind) {
  Play(MakeLevel());
  for (ItemType made : {ItemType::CupCake, ItemType::Muffin, ItemType::Donut, ItemType::Donut}) Merge(made);
  EXPECT_EQ(log->Values("NextItemSpawned"), (std::vector<int>{2, 3}));
  EXPECT_EQ(game->lastMergedItemId, 3);
}

TEST_F(ControllerTest, SecondTargetItemWinsAndTheLevelFinishesFiveSecondsOfGameTimeLater) {
  Play(MakeLevel([](CustomLevel& l) {
    l.itemToWin = ItemType::CupCake;
    l.numberItemsToWin = 2;
  }));
  Merge(ItemType::CupCake);
  EXPECT_EQ(log->Values("ChangeNumberItemsToWin"), std::vector<int>{1});
  EXPECT_EQ(log->Count("SpawnWinItem"), 1);
  Seconds(1.0f);
  EXPECT_EQ(log->Count("LevelWin"), 0);
  Merge(ItemType::CupCake);
  EXPECT_EQ(log->Values("ChangeNumberItemsToWin"), (std::vector<int>{1, 0}));
  ASSERT_EQ(log->Count("LevelWin"), 1);
  EXPECT_EQ(game->state, DinoGameState::GameWin);
  ASSERT_TRUE(RunUntil([&] { return log->Count("LevelFinished") > 0; }, 30.0f));
  const auto finished = log->Named("LevelFinished");
  ASSERT_EQ(finished.size(), 1u);
  EXPECT_EQ(finished[0].a, static_cast<int>(LevelResult::Completed));
  EXPECT_EQ(finished[0].b, game->totalScore);
  EXPECT_NEAR(finished[0].time - log->First("LevelWin")->time, 5.0, 0.025);
}

TEST_F(ControllerTest, AWinIsNotReportedIntoALevelSpawnedMeanwhile) {
  for (bool startTheNewLevel : {false, true}) {
    Play(MakeLevel([](CustomLevel& l) { l.itemToWin = ItemType::Muffin; }));
    Merge(ItemType::Muffin);
    ASSERT_EQ(log->Count("LevelWin"), 1);
    Seconds(2.0f);
    LevelTransitionStarted().Invoke();
    if (startTheNewLevel) RequestPlay();
    Seconds(6.0f);
    EXPECT_EQ(log->Count("LevelFinished"), 0) << "new level started: " << startTheNewLevel;
  }
}

struct ShotsCase {
  const char* what;
  int numberOfShots;
  int launches;
  std::vector<int> shotsReported;
  bool lost;
};

class ShotBudget : public ControllerTest, public ::testing::WithParamInterface<ShotsCase> {};

TEST_P(ShotBudget, OnlyLimitedLevelsCountShotsAndTheLastOneStartsTheCheck) {
  const ShotsCase& c = GetParam();
  Play(MakeLevel([&](CustomLevel& l) { l.numberOfShots = c.numberOfShots; }));
  for (int i = 0; i < c.launches; ++i) {
    EXPECT_EQ(log->Count("LevelLoss"), 0) << c.what << ": not before the last shot";
    ASSERT_TRUE(Launch().has_value()) << c.what;
    Seconds(1.5f);
  }
  Seconds(8.0f);
  EXPECT_EQ(log->Values("ChangeNumberShots"), c.shotsReported) << c.what;
  EXPECT_EQ(log->Count("LevelLoss"), c.lost ? 1 : 0) << c.what;
  EXPECT_EQ(game->isGameOver, c.lost) << c.what;
  EXPECT_EQ(game->gameType, c.numberOfShots == -1 ? GameType::Classic : GameType::WihtShots) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Levels, ShotBudget,
                         ::testing::Values(ShotsCase{"unlimited", -1, 3, {}, false},
                                           ShotsCase{"three shots", 3, 3, {2, 1, 0}, true}));

struct SettleCase {
  const char* what;
  bool tableKeepsMoving;
  std::optional<ItemType> mergeDuringCheck;  // 2 s after the last shot
  double lossAfterShot;                      // < 0: no loss
};

class GameOverCheck : public ControllerTest, public ::testing::WithParamInterface<SettleCase> {};

TEST_P(GameOverCheck, LossComesWhenTheTableSettlesOrAfterEightWaitsUnlessAMergeWins) {
  const SettleCase& c = GetParam();
  Play(MakeLevel([](CustomLevel& l) {
    l.numberOfShots = 1;
    l.itemToWin = ItemType::Donut;
  }));
  if (c.tableKeepsMoving) AddFloater();
  const double shotAt = Engine::Time::SinceStart();
  StopDrag(nullptr, nullptr).Invoke();  // the last shot; the waiting item stays put
  if (c.mergeDuringCheck) {
    Seconds(2.0f);
    Merge(*c.mergeDuringCheck);
  }
  Seconds(12.0f);
  if (c.lossAfterShot < 0) {
    EXPECT_EQ(log->Count("LevelLoss"), 0) << c.what;
    ASSERT_EQ(log->Count("LevelFinished"), 1) << c.what;
    EXPECT_EQ(log->Named("LevelFinished")[0].a, static_cast<int>(LevelResult::Completed)) << c.what;
    return;
  }
  ASSERT_EQ(log->Count("LevelLoss"), 1) << c.what;
  const double lossAt = log->First("LevelLoss")->time;
  EXPECT_NEAR(lossAt - shotAt, c.lossAfterShot, 0.025) << c.what;
  EXPECT_EQ(game->state, DinoGameState::GameOver);
  const auto finished = log->Named("LevelFinished");
  ASSERT_EQ(finished.size(), 1u) << c.what;
  EXPECT_EQ(finished[0].a, static_cast<int>(LevelResult::Failed));
  EXPECT_NEAR(finished[0].time - lossAt, 1.5, 0.025) << c.what;

  // A revive with extra moves puts the level back in play.
  MovesAdded(5).Invoke();
  EXPECT_EQ(game->state, DinoGameState::InProcess);
  EXPECT_EQ(game->shotsCount, 5);
  EXPECT_EQ(log->Values("ChangeNumberShots").back(), 5);
}

INSTANTIATE_TEST_SUITE_P(
    Table, GameOverCheck,
    ::testing::Values(SettleCase{"table at rest: first look, one step after the shot", false, std::nullopt, 0.02},
                      SettleCase{"table never settles: eight waits", true, std::nullopt, 0.02 + 8 * 0.5},
                      // reset to 0 after three waits; eight more from then
                      SettleCase{"a merge restarts the count", true, ItemType::CupCake, 0.02 + 11 * 0.5},
                      SettleCase{"a merge makes the target item", true, ItemType::Donut, -1.0}));

struct HealthCase {
  const char* what;
  GameType gameType;
  int numberOfShots;
  bool running;
  bool lost;
};

class HealthLoss : public ControllerTest, public ::testing::WithParamInterface<HealthCase> {};

TEST_P(HealthLoss, HealthIsOverLosesOnlyARunningHealthLevel) {
  const HealthCase& c = GetParam();
  Compose(MakeLevel([&](CustomLevel& l) {
    l.gameType = c.gameType;
    l.numberOfShots = c.numberOfShots;
  }));
  SpawnLevel();
  if (c.running) RequestPlay();
  const DinoGameState before = game->state;
  log->Clear();
  HealthIsOver().Invoke();
  Seconds(2.0f);
  EXPECT_EQ(log->Count("LevelLoss"), c.lost ? 1 : 0) << c.what;
  EXPECT_EQ(game->state, c.lost ? DinoGameState::GameOver : before) << c.what;
  EXPECT_FALSE(game->isGameOver) << c.what << ": only a loss on shots sets it";
  if (!c.lost) return;
  const auto finished = log->Named("LevelFinished");
  ASSERT_EQ(finished.size(), 1u);
  EXPECT_EQ(finished[0].a, static_cast<int>(LevelResult::Failed));
  EXPECT_NEAR(finished[0].time - log->First("LevelLoss")->time, 1.5, 0.025);
}

INSTANTIATE_TEST_SUITE_P(Types, HealthLoss,
                         ::testing::Values(HealthCase{"classic", GameType::Classic, -1, true, false},
                                           HealthCase{"shots", GameType::WihtShots, 5, true, false},
                                           HealthCase{"health, waiting to start", GameType::WithHealth, -1, false,
                                                      false},
                                           HealthCase{"health, running", GameType::WithHealth, -1, true, true}));

}  // namespace
