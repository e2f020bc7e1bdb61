/*
 * Checks the pop-ups that rise from a point on the table: score points and words of praise. Both
 * kinds are driven by publishing records or calling the component directly, and their fixed pools
 * of labels are then read slot by slot. The first test pins down how a full pool reuses its oldest
 * label, the later ones which praise is chosen, in which language, where it stands, and that the
 * choice leaves the game's random sequence alone. The chosen language is shared static state, so
 * tests that change it must put it back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "LevelFlowFixture.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Random.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/gameplay/items/ItemType.hpp"
#include "game/presentation/feedback/FeedbackMessage.hpp"
#include "game/screens/home/HomePanel.hpp"
#include "game/screens/score/ScoreFeedbackMessage.hpp"
#include "game/services/localization/LocalizationManager.hpp"

namespace {
using namespace LevelFlowTesting;
using Engine::Vector2;
using Engine::Vector3;

class FeedbackPoolTest : public LevelFlowTest {
 protected:
  // Where a pop-up for a world point is placed: the viewport point scaled to the canvas, from its centre.
  Vector2 CanvasPointOf(const Vector3& world) const {
    // Viewport coordinates run from 0 to 1 from the lower left corner, while the result is
    // measured from the centre. On a canvas of 1000 by 2000, viewport (0.75, 0.5) becomes (750,
    // 1000) and, less half the size, (250, 0).
    const Vector3 viewport = Engine::Camera::Main(*scene)->WorldToViewportPoint(world);
    const Vector2 size = ui.canvas->Size();
    return Vector2(viewport.x, viewport.y) * size - size * 0.5f;
  }
  static Vector2 PlaceOf(const Engine::Text& popup) {
    return popup.gameObject().GetComponent<Engine::RectTransform>()->AnchoredPosition();
  }
};

TEST_F(FeedbackPoolTest, TheEleventhPopUpRestartsTheOldestSlotAtTheNewPlaceFullyOpaque) {
  Compose(MakeLevel());
  StartAndSettle();
  ScoreFeedbackMessage& popups = *ui.scorePopups;
  // Kept as the reference colour: a reused label must return to exactly this, alpha included.
  const Engine::Color original = popups.Graphic()->color;
  EXPECT_FALSE(popups.Graphic()->gameObject().ActiveSelf()) << "the template itself is never shown";

  ScoreAdded(0, 0, Vector3(0.0f)).Invoke();
  EXPECT_EQ(popups.CurrentIndex(), 0) << "no pop-up for no points";

  // Fills the whole pool, from "+10" in slot 0 to "+100" in slot 9, moving right by 0.2 each time.
  // At 0.06 s apart the first pop-up is 0.6 s old when the loop ends, which is part-way through
  // its animation.
  for (int i = 0; i < ScoreFeedbackMessage::PoolSize; ++i) {
    ScoreAdded(10 * (i + 1), 0, Vector3(-1.0f + 0.2f * static_cast<float>(i), 0.5f, 5.0f)).Invoke();
    Seconds(0.06f);
  }
  Engine::Text* first = popups.PooledGraphic(0);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->text, "+10");
  EXPECT_EQ(popups.PooledGraphic(9)->text, "+100");
  // The index names the slot to be used next, so after ten pop-ups it has wrapped from 9 back to
  // 0.
  EXPECT_EQ(popups.CurrentIndex(), 0);
  EXPECT_LT(first->color.a, original.a) << "the oldest is fading by now";
  EXPECT_GT(PlaceOf(*first).y, CanvasPointOf(Vector3(-1.0f, 0.5f, 5.0f)).y) << "and drifting up";
  // No frame runs between this reading and the comparison below, so any difference would come from
  // the eleventh pop-up itself.
  const float secondAlpha = popups.PooledGraphic(1)->color.a;

  const Vector3 merge(1.2f, 0.5f, 7.0f);
  // Slot 0 is still fading and drifting here, so text, place, scale and colour must all be reset,
  // not just the text.
  ScoreAdded(60, 0, merge).Invoke();
  EXPECT_EQ(popups.PooledGraphic(0), first) << "the slot's label is reused, not a new one";
  EXPECT_EQ(first->text, "+60");
  EXPECT_TRUE(first->gameObject().ActiveSelf());
  // The pop-up grows from nothing, and no frame has passed since it was restarted.
  EXPECT_EQ(first->transform().localScale, Vector3(0.0f));
  EXPECT_EQ(first->color, original);
  const Vector2 expected = CanvasPointOf(merge);
  EXPECT_NEAR(PlaceOf(*first).x, expected.x, 1e-3f);
  EXPECT_NEAR(PlaceOf(*first).y, expected.y, 1e-3f);
  EXPECT_EQ(popups.CurrentIndex(), 1);
  EXPECT_FLOAT_EQ(popups.PooledGraphic(1)->color.a, secondAlpha) << "the other slots go on undisturbed";

  // Long enough for the newest pop-up, started just above, to run out; the others are older.
  Seconds(1.1f);
  for (int slot = 0; slot < ScoreFeedbackMessage::PoolSize; ++slot)
    EXPECT_FALSE(popups.PooledGraphic(slot)->gameObject().ActiveSelf()) << slot << " is put away at its end";
}

// The shipped feedback table asks for praise on a merge and on the target item: the pop-up says it
// in the player's language, just above the points of the same merge.
struct PraiseCase {
  const char* moment;
  // The item type the published merge reports; it decides whether the merge is an ordinary one or
  // the one that makes the goal.
  ItemType made;
  const char* key;
  const char* language;
};

class PraisePopups : public FeedbackPoolTest, public ::testing::WithParamInterface<PraiseCase> {
 protected:
  // The language outlives the test, so without this a later test in the same process would read
  // foreign texts.
  void TearDown() override {
    LocalizationManager::SetLanguage(0);
    FeedbackPoolTest::TearDown();
  }
  // An unknown name yields the size of the list, one past the last valid index, which the test
  // rejects before switching language.
  static int LanguageIndex(const std::string& name) {
    const std::vector<std::string> languages = LocalizationManager::GetSupportedLanguages();
    return static_cast<int>(std::find(languages.begin(), languages.end(), name) - languages.begin());
  }
  // Slots that have no label yet count as not shown.
  static int Shown(const FeedbackMessage& popups) {
    int shown = 0;
    for (int slot = 0; slot < FeedbackMessage::PoolSize; ++slot)
      if (const Engine::Text* copy = popups.PooledGraphic(slot); copy && copy->gameObject().ActiveSelf()) ++shown;
    return shown;
  }
};

TEST_P(PraisePopups, AMergeTheTableMarksShowsItsPraiseInThePlayersLanguageAboveThePoints) {
  const PraiseCase& c = GetParam();
  AcceptPolicyBefore();
  Compose(MakeLevel());
  StartAndSettle();
  TapOn(ui.home->playButton);
  Seconds(0.3f);
  ASSERT_NE(ui.praisePopups, nullptr);
  FeedbackMessage& praise = *ui.praisePopups;
  // Read before the language is switched, to prove later that the pop-up did not fall back to
  // English.
  const std::vector<std::string> english = LocalizationManager::LocalizeArray(c.key);
  const int language = LanguageIndex(c.language);
  ASSERT_LT(language, static_cast<int>(LocalizationManager::GetSupportedLanguages().size()));
  LocalizationManager::SetLanguage(language);
  const std::vector<std::string> texts = LocalizationManager::LocalizeArray(c.key);
  ASSERT_GE(texts.size(), 2u) << c.key << " has alternatives in " << c.language;

  Shoot(0.0f);
  Seconds(0.5f);
  EXPECT_EQ(Shown(praise), 0) << "a launch is not praised";

  const Vector3 merge(0.4f, 0.5f, 6.0f);
  // The merge is published directly, so its place and its item are fixed and do not depend on how
  // the shot above rolls.
  MergeItems(static_cast<int>(c.made), merge).Invoke();
  ASSERT_EQ(Shown(praise), 1) << c.moment;
  Engine::Text* popup = praise.PooledGraphic(0);
  EXPECT_NE(std::find(texts.begin(), texts.end(), popup->text), texts.end()) << popup->text;
  EXPECT_EQ(std::find(english.begin(), english.end(), popup->text), english.end()) << "English: " << popup->text;

  Seconds(0.3f);  // both have grown in
  // The index points at the next slot, so the latest pop-up is one step back. Adding the pool size
  // first keeps the result from going negative: index 0 gives (0 + 10 - 1) % 10 = 9.
  Engine::Text* points = ui.scorePopups->PooledGraphic(
      (ui.scorePopups->CurrentIndex() + ScoreFeedbackMessage::PoolSize - 1) % ScoreFeedbackMessage::PoolSize);
  ASSERT_NE(points, nullptr);
  const Engine::Rect above = popup->rectTransform()->GetScreenRect();
  const Engine::Rect below = points->rectTransform()->GetScreenRect();
  EXPECT_NEAR(above.Center().x, below.Center().x, 1.0f) << "over the merge, as the points are";
  // With the points' top edge at 900, the praise's bottom edge may lie from 899 up to just under
  // 960.
  EXPECT_GE(above.yMin(), below.yMax() - 1.0f) << "clear of the points";
  EXPECT_LT(above.yMin() - below.yMax(), 60.0f) << "and close to them";
}

// Which praise pops up is chosen apart from the game's generator, so a seeded run still gets the same
// next items and kicks.
TEST_F(FeedbackPoolTest, PickingAPraiseDrawsNothingFromTheGamesGenerator) {
  Compose(MakeLevel());
  StartAndSettle();
  ASSERT_NE(ui.praisePopups, nullptr);
  // The same seed is used twice: once to learn the next value, once with three praises shown in
  // between. A single draw taken by a praise would shift the sequence and change the value read at
  // the end.
  Engine::Random::Seed(5);
  const float expected = Engine::Random::Value();
  Engine::Random::Seed(5);
  for (int i = 0; i < 3; ++i) ASSERT_NE(ui.praisePopups->Show("MergePraise", Vector3(0.0f, 0.5f, 6.0f)), nullptr);
  EXPECT_EQ(Engine::Random::Value(), expected);
}

// Pie is the target MakeLevel sets, so it takes the key for a win, while the donut and the muffin
// fall short of it. The languages must not be English, as the test rejects English words.
INSTANTIATE_TEST_SUITE_P(
    Moments, PraisePopups,
    ::testing::Values(PraiseCase{"a merge short of the goal", ItemType::Donut, "MergePraise", "French"},
                      PraiseCase{"a merge short of the goal", ItemType::Muffin, "MergePraise", "Russian"},
                      PraiseCase{"the merge that makes the target", ItemType::Pie, "WinPraise", "German"},
                      PraiseCase{"the merge that makes the target", ItemType::Pie, "WinPraise", "Italian"}),
    [](const auto& info) { return CaseName(std::string(info.param.moment) + " " + info.param.language); });

}  // namespace
