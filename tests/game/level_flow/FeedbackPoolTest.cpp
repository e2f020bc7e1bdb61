/*
 * Checks how score pop-ups are recycled from a fixed ring of labels. Score records are published
 * straight on the bus rather than earned by merging, and the pop-ups are then read back through
 * the pool's slots. Publishing one record per slot brings the index round to the start, so the
 * next record must take over a label that is still fading. The checks compare text, colour, scale
 * and place before any further frame runs.
 */
#include <gtest/gtest.h>

#include "LevelFlowFixture.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/screens/score/ScoreFeedbackMessage.hpp"

namespace {
using namespace LevelFlowTesting;
using Engine::Vector2;
using Engine::Vector3;

class FeedbackPoolTest : public LevelFlowTest {
 protected:
  // Where a pop-up for a world point is placed: the viewport point scaled to the canvas, from its centre.
  Vector2 CanvasPointOf(const Vector3& world) const {
    const Vector3 viewport = Engine::Camera::Main(*scene)->WorldToViewportPoint(world);
    const Vector2 size = ui.canvas->Size();
    // The viewport centre (0.5, 0.5) gives (0, 0); on a canvas 1080 wide, a viewport x of 0.75
    // gives 810 - 540 = 270.
    return Vector2(viewport.x, viewport.y) * size - size * 0.5f;
  }
  static Vector2 PlaceOf(const Engine::Text& popup) {
    return popup.gameObject().GetComponent<Engine::RectTransform>()->anchoredPosition;
  }
};

TEST_F(FeedbackPoolTest, TheEleventhPopUpRestartsTheOldestSlotAtTheNewPlaceFullyOpaque) {
  Compose(MakeLevel());
  StartAndSettle();
  ScoreFeedbackMessage& popups = *ui.scorePopups;
  const Engine::Color original = popups.Graphic()->color;
  EXPECT_FALSE(popups.Graphic()->gameObject().ActiveSelf()) << "the template itself is never shown";

  ScoreAdded(0, 0, Vector3(0.0f)).Invoke();
  EXPECT_EQ(popups.CurrentIndex(), 0) << "no pop-up for no points";

  // Each pop-up gets its own text and x, so a mixed-up slot would show. The waits add up to 0.6 s,
  // by which time slot 0 is part faded but not yet put away.
  for (int i = 0; i < ScoreFeedbackMessage::PoolSize; ++i) {
    ScoreAdded(10 * (i + 1), 0, Vector3(-1.0f + 0.2f * static_cast<float>(i), 0.5f, 5.0f)).Invoke();
    Seconds(0.06f);
  }
  Engine::Text* first = popups.PooledGraphic(0);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->text, "+10");
  EXPECT_EQ(popups.PooledGraphic(9)->text, "+100");
  EXPECT_EQ(popups.CurrentIndex(), 0);
  EXPECT_LT(first->color.a, original.a) << "the oldest is fading by now";
  EXPECT_GT(PlaceOf(*first).y, CanvasPointOf(Vector3(-1.0f, 0.5f, 5.0f)).y) << "and drifting up";
  // No frame runs between this reading and the later comparison, so any difference could come only
  // from the new pop-up touching slot 1.
  const float secondAlpha = popups.PooledGraphic(1)->color.a;

  const Vector3 merge(1.2f, 0.5f, 7.0f);
  ScoreAdded(60, 0, merge).Invoke();
  EXPECT_EQ(popups.PooledGraphic(0), first) << "the slot's label is reused, not a new one";
  EXPECT_EQ(first->text, "+60");
  EXPECT_TRUE(first->gameObject().ActiveSelf());
  EXPECT_EQ(first->transform().localScale, Vector3(0.0f));
  EXPECT_EQ(first->color, original);
  const Vector2 expected = CanvasPointOf(merge);
  EXPECT_NEAR(PlaceOf(*first).x, expected.x, 1e-3f);
  EXPECT_NEAR(PlaceOf(*first).y, expected.y, 1e-3f);
  EXPECT_EQ(popups.CurrentIndex(), 1);
  EXPECT_FLOAT_EQ(popups.PooledGraphic(1)->color.a, secondAlpha) << "the other slots go on undisturbed";

  Seconds(1.1f);
  for (int slot = 0; slot < ScoreFeedbackMessage::PoolSize; ++slot)
    EXPECT_FALSE(popups.PooledGraphic(slot)->gameObject().ActiveSelf()) << slot << " is put away at its end";
}

}  // namespace
