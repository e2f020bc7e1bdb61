// The first level shows a hand over the waiting food until the first launch; no other level does.
#include <gtest/gtest.h>

#include "DinoFixture.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/framework/save/GameState.hpp"
#include "game/gameplay/items/Item.hpp"
#include "game/screens/level/FirstPlayGuide.hpp"

namespace DinoTesting {
namespace {

class FirstPlay : public DinoTest {
 protected:
  FirstPlayGuide* Guide() const { return scene->FindObjectOfType<FirstPlayGuide>(true); }
  Engine::GameObject& Hand() const { return Guide()->hand->gameObject(); }
  float HandX() const { return Hand().GetComponent<Engine::RectTransform>()->GetScreenRect().Center().x; }
};

TEST_F(FirstPlay, TheFirstLevelShowsAHandSlidingTheWaitingFoodUntilTheFirstLaunch) {
  GameState::Default().Get<LevelIndexSavable>()->SetValue(0);
  ComposeGame(MakeLevel());
  Frames(1);
  Seconds(1.0f);
  ASSERT_NE(Guide(), nullptr);
  EXPECT_FALSE(Hand().ActiveInHierarchy()) << "not before the level starts";
  RequestPlay();
  Seconds(0.5f);
  ASSERT_TRUE(Hand().ActiveInHierarchy());
  // It moves to both sides of the food, and stays near it.
  Item* food = WaitingItem();
  ASSERT_NE(food, nullptr);
  const float foodX = Engine::Camera::Main()->WorldToScreenPoint(food->transform().Position()).x;
  float left = 1e9f, right = -1e9f;
  for (int i = 0; i < 150; ++i) {
    Frames(1);
    if (!Hand().ActiveInHierarchy()) continue;
    left = std::min(left, HandX());
    right = std::max(right, HandX());
  }
  EXPECT_LT(left, foodX - 100.0f);
  EXPECT_GT(right, foodX + 100.0f);
  EXPECT_LT(right - left, 800.0f) << "it keeps to the front";

  Shoot(0.0f);
  Frames(2);
  EXPECT_FALSE(Hand().ActiveInHierarchy()) << "gone with the first launch";
  Seconds(3.0f);
  EXPECT_FALSE(Hand().ActiveInHierarchy()) << "and does not come back for the next food";
}

TEST_F(FirstPlay, LaterLevelsShowNoHand) {
  GameState::Default().Get<LevelIndexSavable>()->SetValue(3);
  ComposeGame(MakeLevel());
  Frames(1);
  Seconds(1.0f);
  RequestPlay();
  Seconds(2.0f);
  ASSERT_NE(Guide(), nullptr);
  EXPECT_FALSE(Hand().ActiveInHierarchy());
}

}  // namespace
}  // namespace DinoTesting
