#include <gtest/gtest.h>

#include "DinoFixture.hpp"
#include "engine/input/PointerScript.hpp"
#include "engine/render/Screen.hpp"
#include "engine/ui/Image.hpp"

namespace {
using namespace DinoTesting;
namespace Pointer = Engine::Testing;

class TapIconTest : public DinoTest, public ::testing::WithParamInterface<bool> {};

// On a 540 × 960 screen the canvas (1080 wide) is drawn at half size: 75 canvas units are 37.5 pixels.
TEST_P(TapIconTest, FollowsThePressSeventyFiveUnitsRightAndBelowOnlyWhenAskedFor) {
  const bool asked = GetParam();
  Engine::Screen::SetSize(540, 960);
  ComposeTable(MakeLevel());
  game->isTapUi = asked;
  dinoUi = ComposeDinoUi(*scene, nullptr);
  Frames(2);
  TapIcon* tap = dinoUi.tapIcon;
  ASSERT_NE(tap, nullptr);
  EXPECT_EQ(tap->gameObject().ActiveInHierarchy(), asked);
  EXPECT_EQ(game->tapIcon, &tap->gameObject());
  if (!asked) return;
  ASSERT_NE(tap->image, nullptr);
  EXPECT_FALSE(tap->image->Enabled());

  Pointer::Press(*scene, clock, Engine::Vector2(370.0f, 600.0f));
  EXPECT_TRUE(tap->image->Enabled());
  Pointer::MoveTo(*scene, clock, Engine::Vector2(100.0f, 200.0f));
  // (100, 200) px is (200, 400) units from the corner, (-340, -560) from the centre.
  EXPECT_NEAR(tap->transform().LocalPosition().x, -340.0f + 75.0f, 0.01f);
  EXPECT_NEAR(tap->transform().LocalPosition().y, -560.0f - 75.0f, 0.01f);
  Pointer::Release(*scene, clock);
  EXPECT_FALSE(tap->image->Enabled());
}

INSTANTIATE_TEST_SUITE_P(Hint, TapIconTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "asked" : "notAsked"; });

}  // namespace
