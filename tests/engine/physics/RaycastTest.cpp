#include "PhysicsFixture.hpp"

using namespace Engine;
using Engine::Testing::PhysicsFixture;

namespace {

using RaycastTest = PhysicsFixture;

TEST_F(RaycastTest, SkipsTriggersUnlessAsked) {
  GameObject& sensor = Box({0, 0, 3}, {1, 1, 1}, false, "sensor");
  sensor.GetComponent<BoxCollider>()->SetTrigger(true);
  GameObject& wall = Box({0, 0, 6}, {4, 4, 1}, false, "wall");
  const Ray ray{{0, 0, 0}, {0, 0, 2}};  // not normalised on purpose

  RaycastHit hit;
  ASSERT_TRUE(world.Raycast(ray, 100, hit));
  EXPECT_EQ(hit.gameObject, &wall);
  EXPECT_EQ(hit.collider, wall.GetComponent<BoxCollider>());
  EXPECT_EQ(hit.rigidbody, nullptr);
  EXPECT_NEAR(hit.distance, 5.5f, 1e-3f);
  EXPECT_NEAR(hit.point.z, 5.5f, 1e-3f);
  EXPECT_NEAR(hit.normal.z, -1.0f, 1e-4f);

  ASSERT_TRUE(world.Raycast(ray, 100, hit, true));
  EXPECT_EQ(hit.gameObject, &sensor);
  EXPECT_NEAR(hit.distance, 2.5f, 1e-3f);

  EXPECT_FALSE(world.Raycast(ray, 5.0f, hit)) << "the wall lies beyond the reach";
}

TEST_F(RaycastTest, SeesCodeMovesScaleAndChildColliders) {
  GameObject& target = Box({0, 0, 5}, {1, 1, 1}, false, "target");
  RaycastHit hit;
  const Ray ray{{3, 0, 0}, {0, 0, 1}};
  EXPECT_FALSE(world.Raycast(ray, 100, hit));
  target.transform().SetPosition({3, 0, 5});  // moved by code, no step in between
  ASSERT_TRUE(world.Raycast(ray, 100, hit));
  EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
  target.transform().localScale = Vector3(3);
  ASSERT_TRUE(world.Raycast(ray, 100, hit));
  EXPECT_NEAR(hit.distance, 3.5f, 1e-3f);

  // A collider on a child of a rigid body: the hit names the collider and the body's object.
  GameObject& item = Ball({-3, 0, 5}, 0.5f, 1.0f, "item");
  item.GetComponent<Rigidbody>()->useGravity = false;
  GameObject& handle = scene.CreateObject("handle", &item.transform());
  handle.transform().SetLocalPosition({0, 0, -1});
  auto* handleBox = handle.AddComponent<BoxCollider>();
  ASSERT_TRUE(world.Raycast({{-3, 0, 0}, {0, 0, 1}}, 100, hit));
  EXPECT_EQ(hit.collider, handleBox);
  EXPECT_EQ(hit.gameObject, &item);
  EXPECT_EQ(hit.rigidbody, item.GetComponent<Rigidbody>());
  EXPECT_NEAR(hit.distance, 3.5f, 1e-3f);
}

}  // namespace
