/*
 * Checks what the player reads during a level: the shots banner, the goal counter, the combo
 * counter and the look of the texts drawn over the table. Most tests compose one level, publish
 * the records that gameplay would send and read the labels after a measured time, so they depend
 * on the lengths of the animations. The translated messages are checked without a scene, through
 * static functions of the banner. Contrast between letters, rim and ground is computed from the
 * labels' own colours.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "LevelFlowFixture.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Text.hpp"
#include "game/screens/level/LevelPanel.hpp"
#include "game/screens/score/ComboMultiplierCounter.hpp"
#include "game/screens/score/ScoreFeedbackMessage.hpp"
#include "game/screens/shots/ItemsToWinCounter.hpp"
#include "game/screens/shots/ShotsLeft.hpp"
#include "game/services/localization/LocalizationManager.hpp"

namespace {
using namespace LevelFlowTesting;

class HudTest : public LevelFlowTest {
 protected:
  const std::string& ShotsMessage() const { return ui.shotsLeft->shotsLeftText->text; }
};

struct ShotsCase {
  int shots;
  const char* message;  // none: no message at all
};

class ShotsMessages : public HudTest, public ::testing::WithParamInterface<ShotsCase> {};

// The level is not started here, so the announcement made at a start cannot mix with the message
// under test.
TEST_P(ShotsMessages, LowShotCountsShowTheirMessageForOneSecond) {
  const ShotsCase& c = GetParam();
  Compose(MakeLevel([](CustomLevel& l) { l.numberOfShots = 10; }));
  StartAndSettle();
  ChangeNumberShots(c.shots).Invoke();
  Seconds(0.3f);
  if (!c.message) {
    EXPECT_TRUE(IsHidden(*ui.shotsLeft)) << c.shots;
    EXPECT_EQ(ShotsMessage(), "") << c.shots;
    return;
  }
  EXPECT_TRUE(IsShown(*ui.shotsLeft)) << c.shots;
  EXPECT_EQ(ShotsMessage(), c.message);
  // Together with the 0.3 s above this reaches 0.9 s, just before the message is due to go; the
  // next wait ends at 1.3 s, when the hide must be over.
  Seconds(0.6f);
  EXPECT_TRUE(IsShown(*ui.shotsLeft)) << c.shots << ": still up at 0.9 s";
  Seconds(0.4f);  // hidden 1 s after the message, plus the hide
  EXPECT_TRUE(IsHidden(*ui.shotsLeft)) << c.shots;
}

// 4 and 5 lie just above the highest count that has a message, and -1 is what levels without a
// shot limit carry, so none of the three may raise the banner.
INSTANTIATE_TEST_SUITE_P(Counts, ShotsMessages,
                         ::testing::Values(ShotsCase{3, "3 SHOTS LEFT!"}, ShotsCase{2, "2 SHOTS LEFT!"},
                                           ShotsCase{1, "LAST SHOT!"}, ShotsCase{0, "NO MORE SHOTS!"},
                                           ShotsCase{5, nullptr}, ShotsCase{4, nullptr}, ShotsCase{-1, nullptr}),
                         [](const auto& info) { return CaseName("shots " + std::to_string(info.param.shots)); });

struct AnnouncementCase {
  int shots;
  const char* message;
};

class ShotsAnnouncement : public HudTest, public ::testing::WithParamInterface<AnnouncementCase> {};

TEST_P(ShotsAnnouncement, ALevelWithAShotLimitAnnouncesItHalfASecondAfterItStarts) {
  const AnnouncementCase& c = GetParam();
  Compose(MakeLevel([&](CustomLevel& l) { l.numberOfShots = c.shots; }));
  StartAndSettle();
  LevelStartRequested(0).Invoke();
  // Stops just short of the half second; the next 0.1 s carries the clock to 0.56 s, just past it.
  Seconds(0.46f);
  EXPECT_TRUE(IsHidden(*ui.shotsLeft)) << c.shots;
  Seconds(0.1f);
  if (!c.message) {
    // Waits through the time an announcement would take, so that a late one would be noticed too.
    Seconds(1.5f);
    EXPECT_TRUE(IsHidden(*ui.shotsLeft)) << "nothing to announce";
    EXPECT_EQ(ShotsMessage(), "");
    return;
  }
  // Only the active flag is checked, because the banner has had a few frames at most to fade in.
  EXPECT_TRUE(ui.shotsLeft->content->gameObject().ActiveSelf()) << c.shots;
  EXPECT_EQ(ShotsMessage(), c.message);
  Seconds(1.3f);
  EXPECT_TRUE(IsHidden(*ui.shotsLeft)) << c.shots;
}

INSTANTIATE_TEST_SUITE_P(Levels, ShotsAnnouncement,
                         ::testing::Values(AnnouncementCase{7, "7 SHOTS!"}, AnnouncementCase{-1, nullptr}),
                         [](const auto& info) { return CaseName("shots " + std::to_string(info.param.shots)); });

// The messages are English texts; a player in another language reads them in that language too.
TEST_F(HudTest, ShotMessagesAndTheAnnouncementSpeakThePlayersLanguage) {
  const std::vector<std::string> languages = LocalizationManager::GetSupportedLanguages();
  // A new language changes this number, and it then needs its own texts for all the messages
  // below.
  ASSERT_EQ(languages.size(), 7u);
  std::set<std::string> lastShot;
  for (int index = 0; index < static_cast<int>(languages.size()); ++index) {
    LocalizationManager::SetLanguage(index);
    // The order matters below: entry 2 is the last-shot message and entry 4 the announcement that
    // carries the number.
    const std::vector<std::string> texts{ShotsLeft::MessageFor(3), ShotsLeft::MessageFor(2), ShotsLeft::MessageFor(1),
                                         ShotsLeft::MessageFor(0), ShotsLeft::AnnouncementFor(7)};
    for (const std::string& text : texts) {
      EXPECT_FALSE(text.empty()) << languages[index];
      // A key shown in place of its text would contain "Shot"; the English texts are in capitals
      // and do not match.
      EXPECT_EQ(text.find("Shot"), std::string::npos) << languages[index] << ": a key shows: " << text;
    }
    EXPECT_NE(texts[4].find('7'), std::string::npos) << languages[index] << ": " << texts[4];
    if (languages[index] == "English") {
      EXPECT_EQ(texts, (std::vector<std::string>{"3 SHOTS LEFT!", "2 SHOTS LEFT!", "LAST SHOT!", "NO MORE SHOTS!",
                                                 "7 SHOTS!"}));
    } else {
      EXPECT_NE(texts[2], "LAST SHOT!") << languages[index] << " shows the English text";
    }
    // A set drops duplicates, so two languages sharing one text would leave it smaller than the
    // list of languages.
    lastShot.insert(texts[2]);
  }
  EXPECT_EQ(lastShot.size(), languages.size()) << "every language has its own";
  LocalizationManager::SetLanguage(0);
}

// Relative luminance and contrast ratio as screen-reading guidelines define them.
float Luminance(Engine::Color c) {
  // Colour channels are stored with a gamma curve and must be made linear before they are
  // weighted: a short straight piece near black, a power curve above it.
  auto lin = [](float v) { return v <= 0.03928f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
  return 0.2126f * lin(c.r) + 0.7152f * lin(c.g) + 0.0722f * lin(c.b);
}
float Contrast(Engine::Color a, Engine::Color b) {
  const float x = Luminance(a), y = Luminance(b);
  // The lighter colour always goes on top, so the order of the arguments does not matter. White on
  // black gives (1 + 0.05) / (0 + 0.05) = 21, the highest ratio; equal colours give 1.
  return (std::max(x, y) + 0.05f) / (std::min(x, y) + 0.05f);
}

// The texts drawn straight over the table (HUD numbers, the shots banner, the score pop-ups) lie on
// wood, on the white cloud and on confetti: each has a rim dark enough to stand out from a white
// ground, light letters that stand out from the rim, and a shadow.
TEST_F(HudTest, TextsOverTheTableHaveARimThatReadsOnWhiteAndOnWood) {
  // A shot limit and a goal above one give both counters something to show.
  Compose(MakeLevel([](CustomLevel& l) {
    l.numberOfShots = 5;
    l.numberItemsToWin = 2;
  }));
  StartAndSettle();
  // Passing true also collects labels on inactive objects, such as the pop-up template and the
  // combo before any merge.
  std::vector<Engine::Text*> labels = ui.level->gameObject().GetComponentsInChildren<Engine::Text>(true);
  labels.push_back(ui.shotsLeft->shotsLeftText.Get());
  for (Engine::Text* t : ui.scorePopups->gameObject().GetComponentsInChildren<Engine::Text>(true)) labels.push_back(t);
  // The wood has a luminance of about 0.16, so pure white reaches a ratio of about 4.9 on it and
  // pure black about 4.3.
  const Engine::Color wood = Engine::Color::Hex(0x9C6434), white = Engine::Color::White();
  int checked = 0;
  for (Engine::Text* label : labels) {
    if (!label || label->transform().Parent() == nullptr) continue;
    if (label->gameObject().GetComponentInParent<Engine::Button>()) continue;  // buttons carry their own ground
    SCOPED_TRACE(label->gameObject().name + " '" + label->text + "'");
    ++checked;
    EXPECT_GT(label->outlineWidth, 2.0f);
    EXPECT_GT(label->outlineColor.a, 0.9f);
    // White has luminance 1, so a ratio of 7 allows the rim a luminance of at most 1.05 / 7 - 0.05
    // = 0.1.
    EXPECT_GE(Contrast(label->outlineColor, white), 7.0f) << "the rim on the white cloud";
    EXPECT_GE(Contrast(label->color, label->outlineColor), 4.5f) << "the letters on their rim";
    // On the mid-tone wood it is enough that either the rim or the letters stand out, so the
    // better of the two counts.
    EXPECT_GE(std::max(Contrast(label->outlineColor, wood), Contrast(label->color, wood)), 3.3f) << "on the wood";
    EXPECT_GT(label->shadowColor.a, 0.0f);
    EXPECT_LT(label->shadowOffset.y, 0.0f) << "the shadow falls below";
  }
  // Guards against a loop that passes because it found or kept too few labels.
  EXPECT_GE(checked, 6) << "level, score, combo, shots, goal, banner, pop-up";
}

struct GoalCase {
  int needed;
  bool shownAtStart;
};

class GoalCounter : public HudTest, public ::testing::WithParamInterface<GoalCase> {};

TEST_P(GoalCounter, OneTargetItemIsNeverCountedAndTheCounterGoesOnceTheGoalIsMade) {
  const GoalCase& c = GetParam();
  Compose(MakeLevel([&](CustomLevel& l) { l.numberItemsToWin = c.needed; }));
  Frames(1);
  // The label is looked up among inactive objects too, since a goal of one item hides it from the
  // start.
  Engine::Text& label =
      *scene->FindObjectOfType<ItemsToWinCounter>(true)->gameObject().GetComponentInChildren<Engine::Text>(true);
  EXPECT_EQ(label.gameObject().ActiveSelf(), c.shownAtStart) << c.needed;
  EXPECT_EQ(label.text, std::to_string(c.needed) + " to go");
  // The number at the start decides visibility, not the number left: a goal of 3 still shows "1 to
  // go", while a goal of 1 never shows. For a goal of 1 the loop does not run.
  for (int left = c.needed - 1; left >= 1; --left) {
    ChangeNumberItemsToWin(left).Invoke();
    EXPECT_EQ(label.gameObject().ActiveSelf(), c.shownAtStart) << left << " left";
    EXPECT_EQ(label.text, std::to_string(left) + " to go");
  }
  ChangeNumberItemsToWin(0).Invoke();
  EXPECT_FALSE(label.gameObject().ActiveSelf()) << "the goal is made";
}

INSTANTIATE_TEST_SUITE_P(Goals, GoalCounter,
                         ::testing::Values(GoalCase{1, false}, GoalCase{2, true}, GoalCase{3, true}),
                         [](const auto& info) { return CaseName("needs " + std::to_string(info.param.needed)); });

TEST_F(HudTest, ComboShowsFromTheSecondMergeOfAChainAndShrinksAwayOnTheNextGrab) {
  Compose(MakeLevel());
  StartAndSettle();
  ComboMultiplierCounter& combo = *scene->FindObjectOfType<ComboMultiplierCounter>(true);
  Counter& counter = *combo.GetCounter();

  struct Step {
    const char* what;
    std::function<void()> publish;
    bool active;
    int value;
    float labelScale;  // once the animation is over
  };
  // The rows run in order on one scene, each starting from the state the row before left. After a
  // grab the counter stays active with its label shrunk to zero, whereas a new level switches it
  // off and sets the value to 0.
  const std::vector<Step> steps{
      {"level started", [] { LevelStarted(0, 1, 0.0f).Invoke(); }, false, 0, 1.0f},
      {"a single merge", [] { ComboMultiplierChanged(1).Invoke(); }, false, 1, 1.0f},
      {"second merge", [] { ComboMultiplierChanged(2).Invoke(); }, true, 2, 1.0f},
      {"third merge", [] { ComboMultiplierChanged(3).Invoke(); }, true, 3, 1.0f},
      {"next item grabbed", [] { ComboMultiplierChanged(0).Invoke(); }, true, 0, 0.0f},
      {"next chain's second merge", [] { ComboMultiplierChanged(2).Invoke(); }, true, 2, 1.0f},
      {"new level mid-combo", [] { LevelStarted(0, 1, 0.0f).Invoke(); }, false, 0, 1.0f},
  };
  for (const Step& step : steps) {
    step.publish();
    // Long enough for the counting and scaling to finish, so that the animated value has caught up
    // with the current one.
    Seconds(0.8f);
    EXPECT_EQ(combo.gameObject().ActiveSelf(), step.active) << step.what;
    EXPECT_EQ(counter.CurrentValue(), step.value) << step.what;
    EXPECT_EQ(counter.AnimatedValue(), step.value) << step.what;
    // The scale matters only in rows where the counter is active.
    if (step.active) EXPECT_NEAR(counter.Label()->transform().localScale.x, step.labelScale, 1e-4f) << step.what;
  }
}

}  // namespace
