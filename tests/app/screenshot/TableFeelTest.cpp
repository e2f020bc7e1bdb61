// What the player sees of the table and of the hint cloud beside the dinosaur, drawn offscreen.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "GameShotFixture.hpp"
#include "engine/gl/PngFile.hpp"
#include "game/gameplay/items/ItemType.hpp"
#include "game/presentation/icons/ModelIcons.hpp"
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

// The goal icons are photographs of the foods' own models: every kind has one, each fills its
// picture, and the kinds a flat disc confused (cupcake and donut, pancake and waffle) look apart; the
// chocolate cake's is dark, not cream. They are taken one a frame after the first frames, not on the
// first, which the player waits for.
TEST_F(TableFeel, EveryGoalIconIsAPhotographOfItsFoodAndTheKindsLookApart) {
  Start();
  if (IsSkipped()) return;
  Frames(1);
  auto* photographer = game->Scene().FindObjectOfType<ModelIconPhotographer>(true);
  ASSERT_NE(photographer, nullptr);
  EXPECT_FALSE(photographer->IsDone()) << "photographed in the first frame";
  auto taken = [&] {
    int n = 0;
    for (const auto& subject : photographer->subjects) n += subject.slot && subject.slot->picture;
    return n;
  };
  EXPECT_EQ(taken(), 0);
  for (int frame = 2; frame < 60 && !photographer->IsDone(); ++frame) {
    const int before = taken();
    Frames(1);
    EXPECT_LE(taken() - before, 1) << "frame " << frame << " waited for more than one photograph";
  }
  ASSERT_TRUE(photographer->IsDone());
  ASSERT_EQ(photographer->subjects.size(), static_cast<size_t>(ItemTypeCount));
  std::vector<Color> mean;
  for (size_t k = 0; k < photographer->subjects.size(); ++k) {
    const auto& slot = photographer->subjects[k].slot;
    const std::string kind(ToString(static_cast<ItemType>(k)));
    ASSERT_TRUE(slot && slot->picture) << kind;
    const Engine::RenderTexture& picture = *slot->picture;
    if (const char* dir = std::getenv("SNACK_SHOTS_DIR")) {
      Engine::Gl::WritePng(picture, std::string(dir) + "/icon-" + kind + ".png");
    }
    double r = 0, g = 0, b = 0;
    int covered = 0;
    for (int y = 0; y < picture.Height(); ++y)
      for (int x = 0; x < picture.Width(); ++x) {
        const Engine::Rgba8 p = picture.Pixel(x, y);
        if (p.a < 128) continue;
        ++covered, r += p.r, g += p.g, b += p.b;
      }
    const int all = picture.Width() * picture.Height();
    EXPECT_GT(covered, all / 5) << kind << " fills too little of its picture";
    EXPECT_LT(covered, all * 9 / 10) << kind << ": no see-through ground around it";
    mean.push_back(covered ? Color(r / covered / 255.0, g / covered / 255.0, b / covered / 255.0) : Color::Clear());
  }
  auto distance = [&](ItemType a, ItemType b) {
    const Color x = mean[static_cast<size_t>(a)], y = mean[static_cast<size_t>(b)];
    return std::sqrt((x.r - y.r) * (x.r - y.r) + (x.g - y.g) * (x.g - y.g) + (x.b - y.b) * (x.b - y.b));
  };
  EXPECT_GT(distance(ItemType::CupCake, ItemType::Donut), 0.08f);
  EXPECT_GT(distance(ItemType::Pancake, ItemType::Waffle), 0.05f);
  EXPECT_LT(Brightness(mean[static_cast<size_t>(ItemType::PieceOfCake)]), 0.45f) << "a chocolate cake";
}

}  // namespace
}  // namespace ShotTesting
