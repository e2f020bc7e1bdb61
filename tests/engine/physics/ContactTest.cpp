#include "PhysicsFixture.hpp"

using namespace Engine;
using Engine::Testing::ContactLog;
using Engine::Testing::PhysicsFixture;

namespace {

using ContactTest = PhysicsFixture;

TEST_F(ContactTest, RestingBoxEntersOnceWithContactPoints) {
  auto* floorLog = Floor().AddComponent<ContactLog>();
  GameObject& box = Box({0, 1.0f, 0}, {1, 1, 1}, true);
  auto* boxLog = box.AddComponent<ContactLog>();
  Steps(150);  // three seconds: falls, lands, rests, sleeps

  ASSERT_EQ(boxLog->collisions.size(), 1u);
  ASSERT_EQ(floorLog->collisions.size(), 1u);
  const Collision& c = boxLog->collisions[0];
  EXPECT_EQ(c.gameObject->name, "floor");
  EXPECT_EQ(c.rigidbody, nullptr);
  ASSERT_NE(dynamic_cast<BoxCollider*>(c.collider), nullptr);
  ASSERT_FALSE(c.contacts.empty());
  for (const ContactPoint& p : c.contacts) {
    EXPECT_NEAR(p.point.y, 0.0f, 0.03f);
    EXPECT_NEAR(p.normal.y, 1.0f, 1e-3f) << "from the floor towards the box";
    EXPECT_LE(p.separation, PhysicsWorld::ContactDistance);
  }
  EXPECT_LT(c.relativeVelocity.y, -2.0f) << "the box was falling onto the floor";
  EXPECT_NEAR(floorLog->collisions[0].contacts[0].normal.y, -1.0f, 1e-3f);
  EXPECT_EQ(floorLog->collisions[0].gameObject, &box);
  EXPECT_NEAR(box.transform().Position().y, 0.5f, 0.01f);

  // Lifted off and dropped again: a second enter.
  box.transform().SetPosition({0, 2, 0});
  Steps(100);
  EXPECT_EQ(boxLog->collisions.size(), 2u);
}

// The world keeps room for a number of touching pairs up front; a crowd of more pairs than that,
// all touching at once, must still collide, rest and enter like a few would.
TEST_F(ContactTest, CrowdOfMoreTouchingPairsThanPooledStillRestsAndEntersOnceEach) {
  auto* floorLog = Floor().AddComponent<ContactLog>();
  constexpr int Side = 36;  // 1296 balls, each touching the floor
  std::vector<GameObject*> balls;
  std::vector<ContactLog*> logs;
  for (int i = 0; i < Side; ++i)
    for (int k = 0; k < Side; ++k) {
      GameObject& ball = Ball({-19.25f + 1.1f * static_cast<float>(i), 0.6f, -19.25f + 1.1f * static_cast<float>(k)});
      balls.push_back(&ball);
      logs.push_back(ball.AddComponent<ContactLog>());
    }
  Steps(50);

  EXPECT_EQ(floorLog->collisions.size(), balls.size());
  for (size_t i = 0; i < balls.size(); ++i) {
    SCOPED_TRACE(i);
    ASSERT_EQ(logs[i]->collisions.size(), 1u);
    EXPECT_EQ(logs[i]->collisions[0].gameObject->name, "floor");
    EXPECT_NEAR(balls[i]->transform().Position().y, 0.5f, 0.01f) << "held up by the floor";
  }
}

std::vector<Vector3> CubeHullPoints(float half) {
  std::vector<Vector3> cube;
  for (int i = 0; i < 8; ++i) cube.push_back({(i & 1) ? half : -half, (i & 2) ? half : -half, (i & 4) ? half : -half});
  return cube;
}

TEST_F(ContactTest, EveryShapeRestingForThreeSecondsEntersExactlyOnce) {
  Floor();
  struct Shape {
    const char* name;
    void (*add)(GameObject&);
    float restY;
  };
  const Shape shapes[] = {
      {"sphere", [](GameObject& g) { g.AddComponent<SphereCollider>()->radius = 0.4f; }, 0.4f},
      {"cylinder", [](GameObject& g) { g.AddComponent<CylinderCollider>()->height = 0.6f; }, 0.3f},
      // Rests on its points, not 0.04 higher on the collision margin.
      {"hull", [](GameObject& g) { g.AddComponent<ConvexHullCollider>(CubeHullPoints(0.3f)); }, 0.3f},
      {"squat hull",
       [](GameObject& g) {
         g.AddComponent<ConvexHullCollider>(
             std::vector<Vector3>{{-0.5f, 0, -0.4f}, {0.5f, 0, -0.4f}, {0, 0, 0.5f}, {0, 0.15f, 0}});
       },
       0.0f},
  };
  std::vector<ContactLog*> logs;
  float x = -6;
  for (const Shape& s : shapes) {
    GameObject& go = scene.CreateObject(s.name);
    go.transform().SetLocalPosition({x += 3, 1.0f, 0});
    s.add(go);
    go.AddComponent<Rigidbody>();
    logs.push_back(go.AddComponent<ContactLog>());
  }
  Steps(150);
  for (size_t i = 0; i < logs.size(); ++i) {
    SCOPED_TRACE(shapes[i].name);
    EXPECT_EQ(logs[i]->collisions.size(), 1u);
    EXPECT_NEAR(logs[i]->transform().Position().y, shapes[i].restY, 0.01f);
  }
}

TEST_F(ContactTest, SettlingPileDoesNotFlickerAndComesToRest) {
  // Thirty flat pieces dropped in a column: they tumble, slide and settle into a heap. Resting
  // contacts whose points hover around zero distance must not read as fresh touches every step.
  Floor();
  const std::vector<Vector3> piece{{-0.5f, 0, -0.4f}, {0.5f, 0, -0.4f},   {0, 0, 0.5f},
                                   {-0.4f, 0.2f, 0},  {0.4f, 0.2f, 0.1f}, {0, 0.25f, -0.2f}};
  std::vector<ContactLog*> logs;
  for (int i = 0; i < 30; ++i) {
    GameObject& go = scene.CreateObject("piece");
    go.transform().SetLocalPosition({0.3f * (i % 4), 0.3f + 0.35f * i, 0.25f * (i % 3)});
    go.transform().localRotation = Math::Euler(9.0f * i, 13.0f * i, 0);
    go.AddComponent<ConvexHullCollider>(piece);
    go.AddComponent<Rigidbody>();
    logs.push_back(go.AddComponent<ContactLog>());
  }
  auto enters = [&] {
    size_t n = 0;
    for (ContactLog* l : logs) n += l->collisions.size();
    return n;
  };
  Steps(250);
  const size_t settled = enters();
  Steps(100);
  EXPECT_LT(enters() - settled, logs.size()) << "fewer new touches in two seconds than there are pieces";
  Steps(250);  // ten seconds in all
  for (ContactLog* l : logs) EXPECT_TRUE(l->gameObject().GetComponent<Rigidbody>()->IsSleeping());
  for (ContactLog* l : logs) EXPECT_EQ(l->gameObject().GetComponent<Rigidbody>()->Velocity(), Vector3(0));
}

TEST_F(ContactTest, TriggerFlagSwitchedAtRunTime) {
  GameObject& floor = Floor();
  auto* floorCollider = floor.GetComponent<BoxCollider>();
  floorCollider->SetTrigger(true);
  auto* floorLog = floor.AddComponent<ContactLog>();
  GameObject& ball = Ball({0, 2, 0});
  auto* ballLog = ball.AddComponent<ContactLog>();

  Steps(60);
  EXPECT_LT(ball.transform().Position().y, -2.0f) << "fell through the trigger";
  EXPECT_TRUE(ballLog->collisions.empty());
  ASSERT_EQ(ballLog->triggers.size(), 1u);
  EXPECT_EQ(ballLog->triggers[0], floorCollider);
  ASSERT_EQ(floorLog->triggers.size(), 1u);
  EXPECT_EQ(floorLog->triggers[0], ball.GetComponent<SphereCollider>());

  floorCollider->SetTrigger(false);
  ball.transform().SetPosition({0, 2, 0});
  ball.GetComponent<Rigidbody>()->SetVelocity(Vector3(0));
  Steps(60);
  EXPECT_NEAR(ball.transform().Position().y, 0.5f, 0.02f) << "now it lands";
  EXPECT_EQ(ballLog->collisions.size(), 1u);
  EXPECT_EQ(ballLog->triggers.size(), 1u);

  // And the other way: a solid ball turned into a trigger sinks through the floor. The pair never
  // stopped touching, but as a trigger pair it is new: both hear a trigger enter, once.
  ball.GetComponent<SphereCollider>()->SetTrigger(true);
  Steps(60);
  EXPECT_LT(ball.transform().Position().y, -2.0f);
  EXPECT_EQ(ballLog->triggers.size(), 2u);
  EXPECT_EQ(floorLog->triggers.size(), 2u);
  EXPECT_EQ(ballLog->collisions.size(), 1u);
}

TEST_F(ContactTest, StaticTriggerSensesAKinematicBody) {
  GameObject& zone = Box({3, 0, 1.5f}, {1, 1, 1}, false, "zone");  // on the mover's path
  zone.GetComponent<BoxCollider>()->SetTrigger(true);
  auto* zoneLog = zone.AddComponent<ContactLog>();
  GameObject& mover = Box({0, 0, 0}, {0.5f, 0.5f, 0.5f}, true, "mover");
  mover.GetComponent<Rigidbody>()->isKinematic = true;
  auto* moverLog = mover.AddComponent<ContactLog>();
  Box({1, 0, 0.5f}, {1, 1, 1}, false, "wall");  // a static solid on the path: kinematic bodies pass it unheard

  for (int i = 1; i <= 40; ++i) {
    mover.GetComponent<Rigidbody>()->MovePosition({0.1f * i, 0, 0.05f * i});
    Steps(1);
  }
  ASSERT_EQ(zoneLog->triggers.size(), 1u);
  EXPECT_EQ(&zoneLog->triggers[0]->gameObject(), &mover);
  EXPECT_EQ(moverLog->triggers.size(), 1u);
  EXPECT_TRUE(moverLog->collisions.empty());
}

// Destroys its own object on its first physics step, and reports what it heard afterwards to the
// test (the component itself is freed with its object).
struct DoomedBall : Component {
  int* heard;
  bool* aliveWhenHeard;
  DoomedBall(int* h, bool* a) : heard(h), aliveWhenHeard(a) {}
  bool destroyed = false;
  void FixedUpdate() override {
    if (destroyed) return;
    destroyed = true;
    scene().Destroy(gameObject());
  }
  void OnCollisionEnter(const Collision&) override {
    ++*heard;
    *aliveWhenHeard = gameObject().IsAlive();
  }
};

TEST_F(ContactTest, DestroyedObjectKeepsTouchingUntilTheFrameEnds) {
  auto* floorLog = Floor().AddComponent<ContactLog>();
  GameObject& ball = Ball({0, 0.8f, 0});
  int heard = 0;
  bool aliveWhenHeard = true;
  ball.AddComponent<DoomedBall>(&heard, &aliveWhenHeard);
  // One long frame: about fifteen steps, enough for the ball to fall 0.3 and land.
  TestClock{0.3f}.Frames(scene, 1);

  EXPECT_EQ(floorLog->collisions.size(), 1u) << "the doomed ball still hit the floor";
  EXPECT_EQ(heard, 1);
  EXPECT_FALSE(aliveWhenHeard);
  EXPECT_EQ(scene.Find("ball"), nullptr) << "freed at the end of the frame";
  EXPECT_EQ(world.BodyCount(), 1) << "only the floor is left";
  Steps(5);  // nothing dangles
}

TEST_F(ContactTest, ChildCollidersJoinTheirRigidbodyAsOneBody) {
  auto* floorLog = Floor().AddComponent<ContactLog>();
  GameObject& root = scene.CreateObject("item");
  root.transform().SetLocalPosition({0, 2, 0});
  auto* rootLog = root.AddComponent<ContactLog>();
  GameObject& model = scene.CreateObject("model", &root.transform());
  model.transform().SetLocalPosition({0, 0.25f, 0});
  auto* shape = model.AddComponent<BoxCollider>();
  shape->size = {1, 0.5f, 1};
  auto* modelLog = model.AddComponent<ContactLog>();
  auto* rb = root.AddComponent<Rigidbody>();  // added after its collider: the collider moves over to it
  Steps(1);
  EXPECT_EQ(world.BodyCount(), 2);
  EXPECT_EQ(shape->AttachedRigidbody(), rb);

  Steps(150);
  EXPECT_NEAR(root.transform().Position().y, 0.0f, 0.01f) << "the child's box rests on the floor";
  EXPECT_NEAR(model.transform().Position().y, 0.25f, 0.01f);
  ASSERT_EQ(rootLog->collisions.size(), 1u);
  EXPECT_EQ(modelLog->collisions.size(), 1u);
  ASSERT_EQ(floorLog->collisions.size(), 1u);
  EXPECT_EQ(floorLog->collisions[0].gameObject, &root) << "the other object is the body's";
  EXPECT_EQ(floorLog->collisions[0].collider, shape);
  EXPECT_EQ(floorLog->collisions[0].rigidbody, rb);

  // Without its Rigidbody the collider is static again and stays where it is.
  rb->SetEnabled(false);
  root.transform().SetPosition({0, 3, 0});
  Steps(30);
  EXPECT_EQ(root.transform().Position().y, 3.0f);
  EXPECT_EQ(world.BodyCount(), 2);
}

TEST_F(ContactTest, WorldBoundsFollowTransformAndScale) {
  GameObject& go = Box({1, 2, 3}, {2, 1, 1}, false);
  go.transform().localScale = {1, 2, 1};
  go.transform().localRotation = Math::Euler(0, 90, 0);
  const Bounds b = go.GetComponent<BoxCollider>()->WorldBounds();
  EXPECT_NEAR(b.center.x, 1, 1e-5f);
  EXPECT_NEAR(b.Size().x, 1, 1e-5f);
  EXPECT_NEAR(b.Size().y, 2, 1e-5f);
  EXPECT_NEAR(b.Size().z, 2, 1e-5f);
}

}  // namespace
