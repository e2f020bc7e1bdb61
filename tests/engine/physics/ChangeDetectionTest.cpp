// The world checks every collider before each step without rebuilding what did not change, and
// delivers contact enters without re-gathering resting pairs: these cases would go wrong if either
// shortcut missed a change.
#include <string>

#include "PhysicsFixture.hpp"

using namespace Engine;
using Engine::Testing::ContactLog;
using Engine::Testing::PhysicsFixture;

namespace {

using ChangeDetectionTest = PhysicsFixture;

std::vector<Vector3> CubePoints(float half) {
  std::vector<Vector3> cube;
  for (int i = 0; i < 8; ++i) cube.push_back({(i & 1) ? half : -half, (i & 2) ? half : -half, (i & 4) ? half : -half});
  return cube;
}

// Fields changed directly (no setter) on a part that has already been built and stepped, even on a
// body that has fallen asleep: the next step (and any raycast) sees the new shape. Every case starts
// as a unit cube whose near face is 4.5 from the ray's origin, and ends with that face 1 closer.
TEST_F(ChangeDetectionTest, DirectFieldChangesReachTheBuiltShape) {
  struct Case {
    const char* name;
    bool withBody;
    void (*change)(GameObject& object, GameObject& parent);
  };
  const Case cases[] = {
      {"box centre", false, [](GameObject& o, GameObject&) { o.GetComponent<BoxCollider>()->center.z = -1.0f; }},
      {"box size", false, [](GameObject& o, GameObject&) { o.GetComponent<BoxCollider>()->size.z = 3.0f; }},
      {"hull point edited in place", false,
       [](GameObject& o, GameObject&) {
         o.GetComponentInChildren<ConvexHullCollider>()->EditPoints([](std::vector<Vector3>& points) {
           for (Vector3& p : points)
             if (p.z < 0) p.z -= 1.0f;
         });
       }},
      {"child collider's local position", true,
       [](GameObject& o, GameObject&) {
         Transform& child = *o.transform().Children()[0];
         child.SetLocalPosition(Vector3(child.LocalPosition().x, child.LocalPosition().y, -1.0f));
       }},
      {"child collider's local scale", true,
       [](GameObject& o, GameObject&) { o.transform().Children()[0]->localScale.z = 3.0f; }},
      {"scale of the body's parent", true, [](GameObject&, GameObject& p) { p.transform().localScale.z = 3.0f; }},
      {"scale of a static collider's parent", false,
       [](GameObject&, GameObject& p) { p.transform().localScale.z = 3.0f; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject& parent = scene.CreateObject("parent");
    parent.transform().SetLocalPosition({0, 0, 5});
    GameObject& object = scene.CreateObject("object", &parent.transform());
    const bool hull = std::string(c.name).find("hull") != std::string::npos;
    GameObject* shapeHolder = &object;
    if (c.withBody) {
      auto* rb = object.AddComponent<Rigidbody>();
      rb->useGravity = false;
      shapeHolder = &scene.CreateObject("part", &object.transform());
    }
    if (hull) {
      shapeHolder->AddComponent<ConvexHullCollider>(CubePoints(0.5f));
    } else {
      shapeHolder->AddComponent<BoxCollider>();
    }
    const Ray ray{{0, 0, 0}, {0, 0, 1}};
    RaycastHit hit;
    Steps(120);  // long enough for a body at rest to fall asleep
    if (c.withBody) EXPECT_TRUE(object.GetComponent<Rigidbody>()->IsSleeping());
    ASSERT_TRUE(world.Raycast(ray, 100, hit));
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);

    c.change(object, parent);
    Steps(1);
    ASSERT_TRUE(world.Raycast(ray, 100, hit));
    EXPECT_NEAR(hit.distance, 3.5f, 2e-3f);
    Steps(5);  // and it stays so: the new shape is what later steps compare against
    ASSERT_TRUE(world.Raycast(ray, 100, hit));
    EXPECT_NEAR(hit.distance, 3.5f, 2e-3f);
    scene.Destroy(parent);
    Steps(1);
    EXPECT_EQ(world.BodyCount(), 0);
  }
}

// A box asleep on the floor, hit by a falling ball: the contact wakes it, and both hear the enter.
TEST_F(ChangeDetectionTest, SleepingBodyWokenByAContactHearsTheEnter) {
  Floor();
  GameObject& box = Box({0, 0.6f, 0}, {1, 1, 1}, true);
  auto* boxLog = box.AddComponent<ContactLog>();
  Steps(250);
  ASSERT_TRUE(box.GetComponent<Rigidbody>()->IsSleeping());
  ASSERT_EQ(boxLog->collisions.size(), 1u);

  GameObject& ball = Ball({0, 2.5f, 0}, 0.3f);
  auto* ballLog = ball.AddComponent<ContactLog>();
  Steps(60);
  ASSERT_EQ(boxLog->collisions.size(), 2u);
  EXPECT_EQ(boxLog->collisions[1].gameObject, &ball);
  ASSERT_FALSE(boxLog->collisions[1].contacts.empty());
  EXPECT_NEAR(boxLog->collisions[1].contacts[0].normal.y, -1.0f, 0.05f) << "from the ball down towards the box";
  EXPECT_GT(boxLog->collisions[1].relativeVelocity.y, 2.0f) << "the box, at rest, minus the falling ball";
  ASSERT_GE(ballLog->collisions.size(), 1u);
  EXPECT_EQ(ballLog->collisions[0].gameObject, &box);
  EXPECT_EQ(boxLog->collisions.size(), 2u) << "the floor did not re-enter while the box woke";
}

// One body of two parts landing flat: two simulation contacts with the floor, one enter, with the
// points of both parts, on the step they land; resting afterwards never re-enters.
TEST_F(ChangeDetectionTest, PairTouchingThroughSeveralPartsEntersOnceWithAllPoints) {
  Floor();
  GameObject& body = scene.CreateObject("bar");
  body.transform().SetLocalPosition({0, 0.8f, 0});
  body.AddComponent<Rigidbody>();
  for (float x : {-1.0f, 1.0f}) {
    GameObject& part = scene.CreateObject("part", &body.transform());
    part.transform().SetLocalPosition({x, 0, 0});
    part.AddComponent<BoxCollider>()->size = Vector3(0.5f);
  }
  auto* log = body.AddComponent<ContactLog>();
  Steps(150);
  ASSERT_EQ(log->collisions.size(), 1u);
  bool left = false, right = false;
  for (const ContactPoint& p : log->collisions[0].contacts) {
    left = left || p.point.x < -0.5f;
    right = right || p.point.x > 0.5f;
  }
  EXPECT_TRUE(left && right) << "points of both parts";
}

}  // namespace

namespace {

// Hull shapes made from the same points are shared work, but each hull keeps the size of its own
// scale, also when a scale goes back to one seen before.
TEST_F(ChangeDetectionTest, HullsOfTheSamePointsKeepTheSizeOfTheirOwnScale) {
  const std::vector<Vector3> points = CubePoints(0.5f);
  GameObject& small = scene.CreateObject("small");
  small.transform().SetLocalPosition({-2, 0, 5});
  small.AddComponent<ConvexHullCollider>(points);
  GameObject& large = scene.CreateObject("large");
  large.transform().SetLocalPosition({2, 0, 5});
  large.transform().localScale = Vector3(2.0f);
  large.AddComponent<ConvexHullCollider>(points);
  auto nearFace = [&](float x) {
    RaycastHit hit;
    return world.Raycast({{x, 0, 0}, {0, 0, 1}}, 100, hit) ? hit.distance : -1.0f;
  };
  Steps(1);
  EXPECT_NEAR(nearFace(-2), 4.5f, 2e-3f);
  EXPECT_NEAR(nearFace(2), 4.0f, 2e-3f);
  for (float scale : {3.0f, 1.0f, 2.0f}) {
    SCOPED_TRACE(scale);
    large.transform().localScale = Vector3(scale);
    Steps(1);
    EXPECT_NEAR(nearFace(2), 5.0f - 0.5f * scale, 2e-3f);
    EXPECT_NEAR(nearFace(-2), 4.5f, 2e-3f);
  }
}

}  // namespace

namespace {

// A collider's body follows its object's parent: moved under a falling body it becomes one of its
// parts and falls with it; moved out again it is a static collider of its own.
TEST_F(ChangeDetectionTest, ColliderMovedToAnotherParentChangesBody) {
  GameObject& body = scene.CreateObject("body");
  body.transform().SetLocalPosition({0, 5, 0});
  body.AddComponent<SphereCollider>()->radius = 0.25f;
  auto* rb = body.AddComponent<Rigidbody>();
  rb->useGravity = false;
  GameObject& plate = Box({3, 5, 0}, {1, 0.2f, 1}, false, "plate");
  Steps(5);
  EXPECT_EQ(world.BodyCount(), 2);

  plate.transform().SetParent(&body.transform());
  Steps(1);
  EXPECT_EQ(world.BodyCount(), 1) << "the plate is a part of the body now";
  rb->SetVelocity({0, -1, 0});
  Steps(25);
  EXPECT_NEAR(plate.transform().Position().y, 4.5f, 0.02f) << "and moves with it";

  plate.transform().SetParent(nullptr);
  Steps(1);
  EXPECT_EQ(world.BodyCount(), 2);
  const float y = plate.transform().Position().y;
  Steps(25);
  EXPECT_EQ(plate.transform().Position().y, y) << "static again";
  RaycastHit hit;
  ASSERT_TRUE(world.Raycast({{3, 10, 0}, {0, -1, 0}}, 100, hit));
  EXPECT_EQ(hit.gameObject, &plate);
  EXPECT_EQ(hit.rigidbody, nullptr);
}

}  // namespace

namespace {

// The move that changes a collider's body may be an ancestor's: the plate sits under a holder, and
// the holder (not the plate) goes from one falling body to the other, then to the scene's root.
TEST_F(ChangeDetectionTest, ColliderWhoseAncestorMovesChangesBody) {
  auto fallingBody = [&](const char* name, float x, float speed) -> GameObject& {
    GameObject& go = scene.CreateObject(name);
    go.transform().SetLocalPosition({x, 5, 0});
    go.AddComponent<SphereCollider>()->radius = 0.25f;
    auto* rb = go.AddComponent<Rigidbody>();
    rb->useGravity = false;
    rb->SetVelocity({0, -speed, 0});
    return go;
  };
  GameObject& slow = fallingBody("slow", 0, 1.0f);
  GameObject& fast = fallingBody("fast", 6, 2.0f);
  GameObject& holder = scene.CreateObject("holder", &slow.transform());
  GameObject& plate = Box({3, 0, 0}, {1, 0.2f, 1}, false, "plate");
  plate.transform().SetParent(&holder.transform(), false);
  Steps(1);
  EXPECT_EQ(world.BodyCount(), 2) << "the plate is a part of the slow body";
  auto fallsBy = [&](int steps) {
    const float y = plate.transform().Position().y;
    Steps(steps);
    return y - plate.transform().Position().y;
  };
  EXPECT_NEAR(fallsBy(10), 0.2f, 0.01f);

  holder.transform().SetParent(&fast.transform(), false);
  Steps(1);
  EXPECT_EQ(world.BodyCount(), 2);
  EXPECT_NEAR(fallsBy(10), 0.4f, 0.01f) << "a part of the fast body now";

  holder.transform().SetParent(nullptr);
  Steps(1);
  EXPECT_EQ(world.BodyCount(), 3) << "a static collider of its own";
  EXPECT_EQ(fallsBy(10), 0.0f);
}

}  // namespace

namespace {

// Points set or edited to the values they had are no change: a resting hull stays asleep. Other
// points are a new shape, built at once, and wake it.
TEST_F(ChangeDetectionTest, HullPointsSetToTheValuesTheyHadLeaveARestingBodyAsleep) {
  Floor();
  GameObject& go = scene.CreateObject("hull");
  go.transform().SetLocalPosition({0, 0.5f, 0});
  auto* hull = go.AddComponent<ConvexHullCollider>(CubePoints(0.5f));
  auto* rb = go.AddComponent<Rigidbody>();
  Steps(200);
  ASSERT_TRUE(rb->IsSleeping());
  hull->SetPoints(CubePoints(0.5f));
  hull->EditPoints([](std::vector<Vector3>& points) { points[0].x += 0.0f; });
  Steps(1);
  EXPECT_TRUE(rb->IsSleeping());
  hull->EditPoints([](std::vector<Vector3>& points) { points[0].y -= 0.25f; });
  Steps(1);
  EXPECT_FALSE(rb->IsSleeping());
}

}  // namespace

namespace {

// What is worked out once per parent in a step (its scale, its pose) is the parent's own: of three
// bodies side by side under two parents (in the order left, middle, right), a change of either
// parent's scale reaches only that parent's bodies, whichever parent came first in the step.
TEST_F(ChangeDetectionTest, EachBodySeesItsOwnParentsScale) {
  GameObject& first = scene.CreateObject("first parent");
  GameObject& second = scene.CreateObject("second parent");
  for (GameObject* parent : {&first, &second}) parent->transform().SetLocalPosition({0, 0, 5});
  auto cube = [&](const char* name, GameObject& parent, float x) -> GameObject& {
    GameObject& go = scene.CreateObject(name, &parent.transform());
    go.transform().SetLocalPosition({x, 0, 0});
    go.AddComponent<BoxCollider>();
    go.AddComponent<Rigidbody>()->useGravity = false;
    return go;
  };
  cube("left", first, -3);
  cube("middle", second, 0);
  cube("right", first, 3);
  auto nearFace = [&](float x) {
    RaycastHit hit;
    return world.Raycast({{x, 0, 0}, {0, 0, 1}}, 100, hit) ? hit.distance : -1.0f;
  };
  Steps(1);
  for (float x : {-3.0f, 0.0f, 3.0f}) EXPECT_NEAR(nearFace(x), 4.5f, 2e-3f) << x;

  second.transform().localScale.z = 3.0f;  // the middle cube reaches 1.5 towards the rays
  Steps(1);
  EXPECT_NEAR(nearFace(-3), 4.5f, 2e-3f);
  EXPECT_NEAR(nearFace(0), 3.5f, 2e-3f);
  EXPECT_NEAR(nearFace(3), 4.5f, 2e-3f);

  first.transform().localScale.z = 3.0f;
  second.transform().localScale.z = 1.0f;
  Steps(1);
  EXPECT_NEAR(nearFace(-3), 3.5f, 2e-3f);
  EXPECT_NEAR(nearFace(0), 4.5f, 2e-3f);
  EXPECT_NEAR(nearFace(3), 3.5f, 2e-3f);
}

}  // namespace
