// What the player sees of the table and of the hint cloud beside the dinosaur, drawn offscreen.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "GameShotFixture.hpp"
#include "game/scene/TableScene.hpp"

namespace ShotTesting {
namespace {

using Engine::Color;
using Engine::Vector3;

class TableFeel : public GameShotTest {
 protected:
  PictureRect PatchAt(const Vector3& world, int half = 5) const {
    const Engine::Vector2 p = PicturePointOf(world);
    return {static_cast<int>(p.x) - half, static_cast<int>(p.y) - half, static_cast<int>(p.x) + half,
            static_cast<int>(p.y) + half};
  }
};

float Brightness(Color c) { return (c.r + c.g + c.b) / 3.0f; }

// The stretch in front, where the next item waits, and the table beyond are one top: walking along a
// plank over the line where they meet, the wood keeps its shade (no edge that reads as a lighting seam).
TEST_F(TableFeel, TheTopHasNoChangeOfShadeWhereTheNearStretchMeetsTheTable) {
  Start();
  if (IsSkipped()) return;
  AcceptPolicy();
  Seconds(1.5f);
  const Engine::RenderTexture picture = Picture();
  Keep(picture, "table-seam.png");
  const float seam = TableLayout::TableNearZ;
  for (float x : {-1.9f, -1.35f, 1.35f, 1.9f}) {
    const float before = Brightness(MeanColour(picture, PatchAt({x, 0.0f, seam - 0.25f})));
    const float after = Brightness(MeanColour(picture, PatchAt({x, 0.0f, seam + 0.25f})));
    const float further = Brightness(MeanColour(picture, PatchAt({x, 0.0f, seam + 0.75f})));
    // Over the same distance farther on, the light changes by `|after - further|`; the meeting line
    // may add no more than a little to that.
    EXPECT_LT(std::fabs(before - after), std::fabs(after - further) + 0.03f)
        << "x " << x << ": " << before << " in front, " << after << " behind, " << further << " farther";
  }
}

}  // namespace
}  // namespace ShotTesting
