#include <gtest/gtest.h>

#include "LevelFlowFixture.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/physics/SphereCollider.hpp"
#include "game/gameplay/items/Item.hpp"
#include "game/screens/level/TablePause.hpp"

namespace {
using namespace LevelFlowTesting;
using Engine::Vector3;

class TablePauseTest : public LevelFlowTest {};

TEST_F(TablePauseTest, APanelOverTheTableFreezesWhatMovesAndPlayResumesWithTheSameMotion) {
  Compose(MakeLevel());
  StartAndSettle();
  Engine::GameObject& ball = scene->CreateObject("Ball");
  ball.transform().SetPosition(Vector3(0.0f, 4.0f, 5.0f));
  ball.AddComponent<Engine::SphereCollider>();
  auto* body = ball.AddComponent<Engine::Rigidbody>();
  Item* waiting = WaitingItem();
  ASSERT_NE(waiting, nullptr);
  Seconds(0.3f);  // falling
  const Vector3 velocity = body->Velocity();
  ASSERT_LT(velocity.y, -1.0f);

  PauseToggled(true).Invoke();
  PauseToggled(true).Invoke();  // a second pause keeps the motion saved by the first
  const Vector3 frozenAt = ball.transform().Position();
  Seconds(1.0f);
  EXPECT_EQ(ball.transform().Position(), frozenAt);
  EXPECT_TRUE(ui.pause->IsPaused());

  PauseToggled(false).Invoke();
  EXPECT_FALSE(body->isKinematic);
  EXPECT_NEAR(body->Velocity().y, velocity.y, 1e-4f);
  EXPECT_TRUE(waiting->gameObject().GetComponent<Engine::Rigidbody>()->isKinematic)
      << "the waiting item was kinematic before the pause and stays so";
  Seconds(0.1f);
  EXPECT_LT(ball.transform().Position().y, frozenAt.y) << "it falls on";
}

}  // namespace
