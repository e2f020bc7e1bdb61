#include <gtest/gtest.h>

#include "DinoFixture.hpp"
#include "game/gameplay/levels/LevelsManager.hpp"
#include "game/gameplay/spawner/ItemsSpawner.hpp"

namespace {
using namespace DinoTesting;
using A = DinoAnimations;

// The dinosaur's reactions, timed: no items are built (the spawner has no templates), so nothing but
// the records a case publishes moves the dinosaur.
class DinoReactionTest : public DinoTest {
 protected:
  void SetUpLevel(ItemType target, int toWin, bool start) {
    ComposeTable(MakeLevel([&](CustomLevel& l) {
      l.itemToWin = target;
      l.numberItemsToWin = toWin;
    }));
    table.spawner->items.clear();
    Frames(2);  // the dinosaur is put in on the first frame and rests from its own first frame on
    if (!start) return;
    RequestPlay();
    Seconds(1.2f);  // past the greeting: resting
    ASSERT_EQ(CurrentDino()->state, DinoState::Idle);
  }
  // Samples the shown animation every frame for this long, from now; `during(t)` runs before each frame.
  Timeline Record(float seconds, const std::function<void(double)>& during = {}) {
    Timeline timeline;
    const double start = Now();
    timeline.samples.push_back({0.0, Shown()});
    while (Now() - start < seconds) {
      if (during) during(Now() - start);
      Frames(1);
      timeline.samples.push_back({Now() - start, Shown()});
    }
    return timeline;
  }
};

struct ReactionCase {
  const char* what;
  ItemType target;
  int toWin;
  bool started;               // the level was started and the greeting is over
  std::function<void()> act;  // at time 0
  std::vector<std::pair<double, DinoAnimations>> expected;
  double backAt = -1.0;  // the player goes back home (the controller waits again) at this time
};

class Reactions : public DinoReactionTest, public ::testing::WithParamInterface<ReactionCase> {};

TEST_P(Reactions, PlayTheirAnimationForTheirTimeThenRest) {
  const ReactionCase& c = GetParam();
  SetUpLevel(c.target, c.toWin, c.started);
  ASSERT_EQ(Shown(), A::IdleA) << "resting before";
  double last = 0.0;
  for (const auto& e : c.expected) last = std::max(last, e.first);
  c.act();
  bool wentBack = false;
  const Timeline timeline = Record(static_cast<float>(last) + 0.1f, [&](double t) {
    if (c.backAt >= 0.0 && t >= c.backAt && !wentBack) {
      game->state = DinoGameState::WaitingStart;  // what the back button writes
      wentBack = true;
    }
  });
  for (const auto& [t, animation] : c.expected) EXPECT_EQ(timeline.At(t), animation) << c.what << " at " << t << " s";
}

const auto MergeMuffin = [] { MergeItems(static_cast<int>(ItemType::Muffin), Engine::Vector3(0, 0, 5)).Invoke(); };

INSTANTIATE_TEST_SUITE_P(
    Dino, Reactions,
    ::testing::Values(
        ReactionCase{"a level start greets for one second",
                     ItemType::Pie,
                     1,
                     false,
                     [] { RequestPlay(); },
                     {{0.1, A::Hello}, {0.95, A::Hello}, {1.05, A::IdleA}}},
        ReactionCase{"a merge to a new highest kind cheers for one second",
                     ItemType::Pie,
                     1,
                     true,
                     MergeMuffin,
                     {{0.1, A::Yes}, {0.95, A::Yes}, {1.05, A::IdleA}}},
        ReactionCase{"a merge that makes the target kind plays no merge animation",
                     ItemType::Muffin,
                     2,
                     true,
                     MergeMuffin,
                     {{0.1, A::IdleA}, {0.6, A::IdleA}, {1.2, A::IdleA}}},
        ReactionCase{
            "after the last target item the eat is followed by the victory 1.0 s later, held",
            ItemType::Muffin,
            1,
            true,
            [] {
              MergeMuffin();
              LeftTable().Invoke();
            },
            {{0.1, A::Eat}, {0.45, A::Eat}, {0.55, A::IdleA}, {0.95, A::IdleA}, {1.05, A::Jump}, {4.0, A::Jump}}},
        ReactionCase{"going back home within that second suppresses the victory",
                     ItemType::Muffin,
                     1,
                     true,
                     [] {
                       MergeMuffin();
                       LeftTable().Invoke();
                     },
                     {{0.1, A::Eat}, {0.55, A::IdleA}, {1.05, A::IdleA}, {2.0, A::IdleA}},
                     0.7},
        ReactionCase{"an item leaving the table in play is eaten, with no victory",
                     ItemType::Pie,
                     1,
                     true,
                     [] { LeftTable().Invoke(); },
                     {{0.1, A::Eat}, {0.55, A::IdleA}, {1.5, A::IdleA}}},
        ReactionCase{"a loss slumps after one second, for one second",
                     ItemType::Pie,
                     1,
                     true,
                     [] { LevelLoss().Invoke(); },
                     {{0.1, A::IdleA}, {0.95, A::IdleA}, {1.05, A::Sick}, {1.95, A::Sick}, {2.05, A::IdleA}}},
        ReactionCase{"a revive greets again",
                     ItemType::Pie,
                     1,
                     true,
                     [] { DinoRevived(0.5f).Invoke(); },
                     {{0.1, A::Hello}, {1.05, A::IdleA}}},
        ReactionCase{"extra moves greet again",
                     ItemType::Pie,
                     1,
                     true,
                     [] { MovesAdded(5).Invoke(); },
                     {{0.1, A::Hello}, {1.05, A::IdleA}}}),
    [](const auto& info) { return CaseName(info.param.what); });

TEST_F(DinoReactionTest, TheVictoryStaysUntilTheNextLevelIsSpawned) {
  SetUpLevel(ItemType::Muffin, 1, true);
  MergeMuffin();
  LeftTable().Invoke();
  Seconds(1.2f);
  ASSERT_EQ(Shown(), A::Jump);
  Seconds(8.0f);  // past the level's end
  EXPECT_EQ(Shown(), A::Jump);
  LevelSpawned(table.levels->testLevel.get()).Invoke();
  EXPECT_EQ(Shown(), A::IdleA);
}

// Only a resting dinosaur in a level in play hears presses.
struct PressCase {
  const char* what;
  std::function<void(Game&)> before;  // after the greeting; then the press
  bool reacts;
};

class PressGating : public DinoReactionTest, public ::testing::WithParamInterface<PressCase> {};

TEST_P(PressGating, OnlyARestingDinosaurInALevelInPlayReacts) {
  const PressCase& c = GetParam();
  SetUpLevel(ItemType::Pie, 1, true);
  AddHealthBar();
  c.before(*game);
  const DinoAnimations before = Shown();
  PressDino();
  EXPECT_EQ(log->Count("TouchingDino"), c.reacts ? 1 : 0) << c.what;
  EXPECT_EQ(Shown(), c.reacts ? A::Stun : before) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Dino, PressGating,
    ::testing::Values(PressCase{"resting in a level in play", [](Game&) {}, true},
                      PressCase{"during the greeting", [](Game&) { RequestPlay(); }, false},
                      PressCase{"while a win item flies", [](Game&) { SpawnWinItem(nullptr).Invoke(); }, false},
                      PressCase{"waiting for the start", [](Game& g) { g.state = DinoGameState::WaitingStart; }, false},
                      PressCase{"after the win", [](Game& g) { g.state = DinoGameState::GameWin; }, false},
                      PressCase{"after the loss", [](Game& g) { g.state = DinoGameState::GameOver; }, false}),
    [](const auto& info) { return CaseName(info.param.what); });

TEST_F(DinoReactionTest, InAClassicLevelAPressThatHealedStillStuns) {
  SetUpLevel(ItemType::Pie, 1, true);
  AddHealthBar();
  PressDino();
  ASSERT_EQ(log->Count("TouchingDino"), 1);
  EXPECT_TRUE(Health::isTouchHeal) << "the bar's handler ran and counted it as a heal";
  EXPECT_EQ(Shown(), A::Stun) << "but only a health level shows it";
}

}  // namespace
