// A food made by a merge pops in: squashed, then stretched, flashing bright at first, and settles
// to its own size and look.
#include <gtest/gtest.h>

#include "GameplayFixture.hpp"
#include "engine/render/MeshRenderer.hpp"

namespace {
using Engine::Vector3;

class MergePop : public GameplayTesting::GameplayTest {};

TEST_F(MergePop, TheNewFoodSquashesStretchesFlashesAndSettles) {
  Compose(GameplayTesting::MakeLevel());
  SpawnLevel();
  Item* food = Place(ItemType::Donut, Vector3(0.0f, 0.0f, 6.0f));
  ASSERT_NE(food, nullptr);
  Frames(2);
  auto* renderer = food->model->GetComponent<Engine::MeshRenderer>();
  ASSERT_NE(renderer, nullptr);
  EXPECT_FALSE(renderer->unlit);
  food->ActivateSpawnAnimation();
  bool squashed = false, stretched = false, flashed = false;
  float smallest = 1.0f;
  for (int frame = 0; frame < 30; ++frame) {
    Frames(1);
    const Vector3 s = food->model->transform().localScale;
    squashed |= s.y < s.x * 0.9f;
    stretched |= s.y > s.x * 1.05f;
    flashed |= renderer->unlit;
    smallest = std::min(smallest, s.y);
  }
  EXPECT_TRUE(squashed);
  EXPECT_TRUE(stretched);
  EXPECT_TRUE(flashed);
  EXPECT_LT(smallest, 0.8f) << "it grows in";
  const Vector3 s = food->model->transform().localScale;
  EXPECT_NEAR(s.x, 1.0f, 0.02f);
  EXPECT_NEAR(s.y, 1.0f, 0.02f);
  EXPECT_FALSE(renderer->unlit) << "the flash is over";
  EXPECT_EQ(renderer->color, Engine::Color::White());
}

}  // namespace
