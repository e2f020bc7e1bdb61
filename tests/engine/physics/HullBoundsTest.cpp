// A hull's box keeps up with its points however they are changed, and with its object's pose.
#include <functional>
#include <limits>

#include "PhysicsFixture.hpp"

using namespace Engine;
using Engine::Testing::PhysicsFixture;

namespace {

using HullBoundsTest = PhysicsFixture;

// A squat prism of six corners around the object's origin.
std::vector<Vector3> SquatPrism() {
  std::vector<Vector3> points;
  for (int i = 0; i < 6; ++i) {
    const float a = 2.0f * Math::Pi * static_cast<float>(i) / 6.0f;
    for (float y : {0.0f, 0.3f}) points.emplace_back(0.5f * std::cos(a), y, 0.5f * std::sin(a));
  }
  return points;
}

// The box of the points, measured afresh.
Bounds BoxOfPoints(const std::vector<Vector3>& points) {
  if (points.empty()) return {};
  Vector3 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
  for (const Vector3& p : points) lo = glm::min(lo, p), hi = glm::max(hi, p);
  return Bounds::FromMinMax(lo, hi);
}

void ExpectSameBounds(const Bounds& got, const Bounds& expected, float tolerance) {
  for (int axis = 0; axis < 3; ++axis) {
    EXPECT_NEAR(got.Min()[axis], expected.Min()[axis], tolerance) << "min, axis " << axis;
    EXPECT_NEAR(got.Max()[axis], expected.Max()[axis], tolerance) << "max, axis " << axis;
  }
}

// Each change comes after the box has been read once, on a collider that sits in a running world.
TEST_F(HullBoundsTest, TheBoxFollowsEveryChangeMadeAfterItWasRead) {
  struct Case {
    const char* change;
    std::function<void(ConvexHullCollider&)> apply;
  };
  const Case cases[] = {
      {"a point moved outwards in place",
       [](ConvexHullCollider& c) { c.EditPoints([](std::vector<Vector3>& p) { p[3].x += 2.0f; }); }},
      {"a point moved inwards in place",
       [](ConvexHullCollider& c) { c.EditPoints([](std::vector<Vector3>& p) { p[0] = Vector3(0.1f, 0.1f, 0.0f); }); }},
      {"every point moved in place",
       [](ConvexHullCollider& c) {
         c.EditPoints([](std::vector<Vector3>& points) {
           for (Vector3& p : points) p += Vector3(0.0f, 4.0f, -1.0f);
         });
       }},
      {"a point added",
       [](ConvexHullCollider& c) { c.EditPoints([](std::vector<Vector3>& p) { p.emplace_back(0.0f, -2.0f, 0.0f); }); }},
      {"the last point removed, the only one that reached so high",
       [](ConvexHullCollider& c) {
         c.EditPoints([](std::vector<Vector3>& p) { p.emplace_back(0.0f, 5.0f, 0.0f); });
         (void)c.LocalBounds();
         c.EditPoints([](std::vector<Vector3>& p) { p.pop_back(); });
       }},
      {"the points replaced by as many others",
       [](ConvexHullCollider& c) {
         std::vector<Vector3> other = SquatPrism();
         for (Vector3& p : other) p *= 3.0f;
         c.SetPoints(other);
       }},
      {"the points cleared", [](ConvexHullCollider& c) { c.SetPoints({}); }},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.change);
    GameObject& go = scene.CreateObject("hull");
    go.transform().SetLocalPosition(Vector3(1.0f, 2.0f, 3.0f));
    go.transform().localScale = Vector3(2.0f, 1.0f, 0.5f);
    auto* hull = go.AddComponent<ConvexHullCollider>(SquatPrism());
    go.AddComponent<Rigidbody>()->isKinematic = true;
    Steps(1);
    ExpectSameBounds(hull->LocalBounds(), BoxOfPoints(hull->Points()), 0.0f);
    (void)hull->Collider::WorldBounds();
    test.apply(*hull);
    const Bounds local = hull->LocalBounds(), expected = BoxOfPoints(hull->Points());
    ExpectSameBounds(local, expected, 0.0f);
    // Unturned, the box turned with the object is the points' own box in the world.
    if (!hull->Points().empty()) ExpectSameBounds(hull->Collider::WorldBounds(), hull->WorldBounds(), 1e-5f);
    Steps(1);
    ExpectSameBounds(hull->LocalBounds(), expected, 0.0f);
    scene.Destroy(go);
    Steps(1);
  }
}

TEST_F(HullBoundsTest, TheTurnedBoxFollowsTheObjectsScaleAndPoseAfterItWasRead) {
  GameObject& parent = scene.CreateObject("parent");
  GameObject& go = scene.CreateObject("hull", &parent.transform());
  auto* hull = go.AddComponent<ConvexHullCollider>(SquatPrism());
  ExpectSameBounds(hull->Collider::WorldBounds(), hull->WorldBounds(), 1e-5f);
  const struct {
    const char* change;
    std::function<void()> apply;
  } cases[] = {
      {"its own scale", [&] { go.transform().localScale = Vector3(3.0f, 0.5f, 2.0f); }},
      {"its parent's scale", [&] { parent.transform().localScale = Vector3(0.25f, 4.0f, 1.0f); }},
      {"its parent moved", [&] { parent.transform().SetLocalPosition(Vector3(-5.0f, 1.0f, 7.0f)); }},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.change);
    test.apply();
    ExpectSameBounds(hull->Collider::WorldBounds(), hull->WorldBounds(), 1e-4f);
  }
}

// Hulls made of the same points share what they compare against: one hull's points edited in place
// (after both were measured and built) change its own box and shape, and neither the other's nor a
// hull made of the old points afterwards.
TEST_F(HullBoundsTest, HullsOfTheSamePointsEachFollowTheirOwnEdits) {
  auto hullAt = [&](float x) -> ConvexHullCollider& {
    GameObject& go = scene.CreateObject("hull");
    go.transform().SetLocalPosition(Vector3(x, 0.0f, 5.0f));
    return *go.AddComponent<ConvexHullCollider>(SquatPrism());
  };
  ConvexHullCollider& edited = hullAt(-2.0f);
  ConvexHullCollider& other = hullAt(2.0f);
  const Bounds before = BoxOfPoints(SquatPrism());
  Steps(1);
  ExpectSameBounds(edited.LocalBounds(), before, 0.0f);
  ExpectSameBounds(other.LocalBounds(), before, 0.0f);
  // Raised by 1 (its top at 1.3): seen from above, the edited hull's top comes 1 closer.
  auto topFrom = [&](float x) {
    RaycastHit hit;
    return world.Raycast({{x, 10.0f, 5.0f}, {0, -1, 0}}, 100, hit) ? hit.distance : -1.0f;
  };
  EXPECT_NEAR(topFrom(-2.0f), 9.7f, 2e-3f);
  edited.EditPoints([](std::vector<Vector3>& points) {
    for (Vector3& p : points) p.y += 1.0f;
  });
  Steps(1);
  ExpectSameBounds(edited.LocalBounds(), BoxOfPoints(edited.Points()), 0.0f);
  ExpectSameBounds(other.LocalBounds(), before, 0.0f);
  EXPECT_NEAR(topFrom(-2.0f), 8.7f, 2e-3f);
  EXPECT_NEAR(topFrom(2.0f), 9.7f, 2e-3f);
  ConvexHullCollider& later = hullAt(6.0f);
  Steps(1);
  ExpectSameBounds(later.LocalBounds(), before, 0.0f);
  EXPECT_NEAR(topFrom(6.0f), 9.7f, 2e-3f);
}

}  // namespace
