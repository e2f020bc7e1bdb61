#include <gtest/gtest.h>

#include "LevelFlowFixture.hpp"
#include "engine/core/GameObject.hpp"
#include "game/gameplay/controller/Game.hpp"
#include "game/screens/home/HomePanel.hpp"
#include "game/screens/level/LevelPanel.hpp"
#include "game/screens/revive/RevivePanel.hpp"
#include "game/screens/shots/ShotsCounter.hpp"
#include "game/screens/shots/ShotsLeft.hpp"

namespace {
using namespace LevelFlowTesting;

struct LayoutCase {
  const char* what;
  GameType before, type;
  int shots;
  // reviveButton, shotsButton, restartButton, declineReviveButton, scoreText, reviveText, shotsText
  std::array<bool, 7> shown;
};

class ReviveLayout : public LevelFlowTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(ReviveLayout, TheOfferFollowsTheDefinitionsOwnGameType) {
  const LayoutCase& c = GetParam();
  Compose(MakeLevel());
  Frames(1);
  auto before = MakeLevel([&](CustomLevel& l) { l.gameType = c.before; });
  auto level = MakeLevel([&](CustomLevel& l) {
    l.gameType = c.type;
    l.numberOfShots = c.shots;
  });
  LevelSpawned(before.get()).Invoke();
  LevelSpawned(level.get()).Invoke();
  const RevivePanel& revive = *ui.revive;
  const std::array<bool, 7> actual{revive.reviveButton->gameObject().ActiveSelf(),
                                   revive.shotsButton->gameObject().ActiveSelf(),
                                   revive.restartButton->gameObject().ActiveSelf(),
                                   revive.declineReviveButton->gameObject().ActiveSelf(),
                                   revive.scoreText->ActiveSelf(),
                                   revive.reviveText->ActiveSelf(),
                                   revive.shotsText->ActiveSelf()};
  EXPECT_EQ(actual, c.shown) << c.what;
}

INSTANTIATE_TEST_SUITE_P(GameTypes, ReviveLayout,
                         ::testing::Values(LayoutCase{"classic after shots",
                                                      GameType::WihtShots,
                                                      GameType::Classic,
                                                      -1,
                                                      {false, false, true, false, true, false, false}},
                                           LayoutCase{"health after classic",
                                                      GameType::Classic,
                                                      GameType::WithHealth,
                                                      -1,
                                                      {true, false, false, true, false, true, false}},
                                           LayoutCase{"shots after health",
                                                      GameType::WithHealth,
                                                      GameType::WihtShots,
                                                      5,
                                                      {false, true, false, true, false, false, true}},
                                           LayoutCase{"a classic definition with shots",
                                                      GameType::WithHealth,
                                                      GameType::Classic,
                                                      5,
                                                      {false, false, true, false, true, false, false}}),
                         [](const auto& info) { return CaseName(info.param.what); });

enum class Answer { Watched, Skipped, Declined, Restart };

struct PathCase {
  const char* what;
  GameType type;
  int shots;
  Answer answer;
};

class RevivePaths : public LevelFlowTest, public ::testing::WithParamInterface<PathCase> {
 protected:
  const Engine::Ref<Engine::Button>& Offer() const {
    return GetParam().type == GameType::WihtShots ? ui.revive->shotsButton : ui.revive->reviveButton;
  }
  bool ButtonsUp() const { return ui.revive->buttonGroup->blocksRaycasts && ui.revive->buttonGroup->alpha > 0.999f; }
};

TEST_P(RevivePaths, WatchedRevivesSkippedOffersAgainDeclinedRespawnsTheSameLevel) {
  const PathCase& c = GetParam();
  AcceptPolicyBefore();
  Compose(MakeLevel([&](CustomLevel& l) {
    l.gameType = c.type;
    l.numberOfShots = c.shots;
  }));
  StartAndSettle();
  Seconds(0.3f);
  TapOn(ui.home->playButton);
  Seconds(2.0f);  // past the announcement of the shots
  log->Clear();
  LevelFinished(0, LevelResult::Failed, 0).Invoke();
  ASSERT_TRUE(RunUntil([&] { return log->Count<AdLureShown>() == 1; }, 1.0f)) << c.what;
  EXPECT_EQ(log->All<AdLureShown>()[0]->SourceId, "Revive");
  ASSERT_EQ(log->Count<PauseToggled>(), 1);
  EXPECT_TRUE(log->All<PauseToggled>()[0]->IsPaused) << c.what;
  ASSERT_TRUE(IsShown(*ui.revive)) << c.what;
  ASSERT_TRUE(ButtonsUp()) << c.what;

  switch (c.answer) {
    case Answer::Watched: {
      TapOn(Offer());
      ASSERT_EQ(log->Count<AdRequested>(), 1) << c.what;
      EXPECT_EQ(log->All<AdRequested>()[0]->SourceId, "Revive");
      EXPECT_TRUE(log->All<AdRequested>()[0]->IgnoreNoAds);
      EXPECT_FALSE(ButtonsUp()) << c.what << ": hidden while the advert is pending";
      log->Clear();
      AdFinished(AdType::Rewarded, AdResult::Watched, "Revive").Invoke();
      const std::string grant = c.type == GameType::WihtShots ? "MovesAdded" : "DinoRevived";
      EXPECT_EQ(log->Sequence({"PauseToggled", "ReviveUsed", "MovesAdded", "DinoRevived", "ReviveDeclined"}),
                (std::vector<std::string>{"PauseToggled", "ReviveUsed", grant}))
          << c.what;
      EXPECT_FALSE(log->All<PauseToggled>()[0]->IsPaused);
      if (c.type == GameType::WihtShots) EXPECT_EQ(log->All<MovesAdded>()[0]->Moves, 5);
      if (c.type == GameType::WithHealth) EXPECT_FLOAT_EQ(log->All<DinoRevived>()[0]->Health, 0.5f);
      Seconds(0.6f);
      EXPECT_TRUE(IsHidden(*ui.revive)) << c.what;
      EXPECT_TRUE(IsShown(*ui.level)) << c.what << ": play resumes";
      EXPECT_EQ(table.game->state, DinoGameState::InProcess) << c.what;
      EXPECT_EQ(log->Count<LevelTransitionStarted>(), 0) << c.what;
      if (c.type == GameType::WihtShots) {
        EXPECT_EQ(
            scene->FindObjectOfType<ShotsCounter>()->gameObject().GetComponentInChildren<Counter>()->CurrentValue(), 5);
        EXPECT_TRUE(IsHidden(*ui.shotsLeft)) << "no message for five shots";
      }
      break;
    }
    case Answer::Skipped:
      TapOn(Offer());
      AdFinished(AdType::Rewarded, AdResult::Skipped, "Revive").Invoke();
      EXPECT_TRUE(ButtonsUp()) << c.what;
      Seconds(0.5f);
      EXPECT_TRUE(IsShown(*ui.revive)) << c.what << ": the offer stays";
      TapOn(Offer());
      EXPECT_EQ(log->Count<AdRequested>(), 2) << c.what << ": a new advert for the second try";
      EXPECT_EQ(log->Count<ReviveUsed>() + log->Count<ReviveDeclined>(), 0) << c.what;
      break;
    case Answer::Declined:
    case Answer::Restart: {
      TapOn(c.answer == Answer::Declined ? ui.revive->declineReviveButton : ui.revive->restartButton);
      EXPECT_EQ(log->Count<ReviveDeclined>(), 1) << c.what;
      ASSERT_TRUE(RunUntil([&] { return log->Count<LevelTransitionFinished>() == 1; }, 3.0f)) << c.what;
      ASSERT_EQ(log->Count<LevelSpawned>(), 1) << c.what;
      EXPECT_EQ(SavedLevelIndex(), 0) << c.what << ": the same level again";
      EXPECT_TRUE(IsHidden(*ui.revive)) << c.what;
      // A late answer to an offer already declined revives nothing.
      AdFinished(AdType::Rewarded, AdResult::Watched, "Revive").Invoke();
      EXPECT_EQ(log->Count<ReviveUsed>(), 0) << c.what;
      EXPECT_EQ(log->Count<MovesAdded>() + log->Count<DinoRevived>(), 0) << c.what;
      break;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Offers, RevivePaths,
                         ::testing::Values(PathCase{"shots watched", GameType::WihtShots, 3, Answer::Watched},
                                           PathCase{"shots skipped", GameType::WihtShots, 3, Answer::Skipped},
                                           PathCase{"shots declined", GameType::WihtShots, 3, Answer::Declined},
                                           PathCase{"health watched", GameType::WithHealth, -1, Answer::Watched},
                                           PathCase{"health skipped", GameType::WithHealth, -1, Answer::Skipped},
                                           PathCase{"health declined", GameType::WithHealth, -1, Answer::Declined},
                                           PathCase{"classic restarted", GameType::Classic, -1, Answer::Restart}),
                         [](const auto& info) { return CaseName(info.param.what); });

}  // namespace
