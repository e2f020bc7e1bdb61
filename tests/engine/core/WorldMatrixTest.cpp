// A transform's world matrix (and the positions and points worked out from it) is remembered and
// worked out again only when an input changed: it must stay, bit for bit, what the product of the
// local matrices up the chain gives after any change of any transform in the chain.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Scene.hpp"

using namespace Engine;

namespace {

Matrix4 WorldByProducts(const Transform& t) {
  const Matrix4 local = glm::translate(Matrix4(1.0f), t.LocalPosition()) * glm::mat4_cast(t.localRotation) *
                        glm::scale(Matrix4(1.0f), t.localScale);
  return t.Parent() ? WorldByProducts(*t.Parent()) * local : local;
}

template <class V>
bool BitsEqual(const V& a, const V& b) {
  return std::memcmp(&a, &b, sizeof(V)) == 0;
}

void ExpectWorldAsProducts(const Transform& t, const std::string& who) {
  SCOPED_TRACE(who);
  const Matrix4 expected = WorldByProducts(t);
  const Vector3 point(0.25f, -1.5f, 3.0f);
  for (int pass = 0; pass < 2; ++pass) {  // the second answer is the remembered one
    EXPECT_TRUE(BitsEqual(t.LocalToWorldMatrix(), expected));
    EXPECT_TRUE(BitsEqual(t.TransformPoint(point), Vector3(expected * Vector4(point, 1.0f))));
    const Vector3 position =
        t.Parent() ? Vector3(WorldByProducts(*t.Parent()) * Vector4(t.LocalPosition(), 1.0f)) : t.LocalPosition();
    EXPECT_TRUE(BitsEqual(t.Position(), position));
  }
}

TEST(WorldMatrixTest, RememberedMatricesFollowEveryChangeInTheChain) {
  Scene scene;
  GameObject& root = scene.CreateObject("root");
  GameObject& middle = scene.CreateObject("middle", &root.transform());
  GameObject& leaf = scene.CreateObject("leaf", &middle.transform());
  GameObject& other = scene.CreateObject("other");
  root.transform().SetLocalPosition(Vector3(1.0f, 2.0f, 3.0f));
  root.transform().localRotation = Math::Euler(10.0f, 20.0f, 30.0f);
  middle.transform().SetLocalPosition(Vector3(-0.5f, 0.0f, 4.0f));
  middle.transform().localScale = Vector3(2.0f, 0.5f, 1.5f);
  leaf.transform().SetLocalPosition(Vector3(0.1f, 0.2f, 0.3f));
  other.transform().localRotation = Math::Euler(0.0f, 90.0f, 0.0f);
  const float nan = std::numeric_limits<float>::quiet_NaN();

  struct Case {
    const char* change;
    std::function<void()> apply;
  };
  const Case cases[] = {
      {"nothing", [] {}},
      {"the leaf's position", [&] { leaf.transform().SetLocalPosition(Vector3(0.7f, 0.2f, 0.3f)); }},
      {"the leaf's rotation, written directly", [&] { leaf.transform().localRotation = Math::Euler(5.0f, 0.0f, 0.0f); }},
      {"the leaf's scale, written directly", [&] { leaf.transform().localScale.y = 3.0f; }},
      {"the middle's scale", [&] { middle.transform().localScale.x = -1.0f; }},
      {"the root's position", [&] { root.transform().SetLocalPosition(Vector3(1.0f, 2.5f, 3.0f)); }},
      {"the root's rotation", [&] { root.transform().localRotation = Math::Euler(0.0f, 45.0f, 0.0f); }},
      {"a zero's sign", [&] { leaf.transform().SetLocalPosition(Vector3(-0.0f, 0.2f, 0.3f)); }},
      {"the zero's sign back", [&] { leaf.transform().SetLocalPosition(Vector3(0.0f, 0.2f, 0.3f)); }},
      {"a NaN scale, twice over", [&] { middle.transform().localScale.z = nan; }},
      {"the NaN gone", [&] { middle.transform().localScale.z = 1.5f; }},
      {"a world position set", [&] { leaf.transform().SetPosition(Vector3(4.0f, 5.0f, 6.0f)); }},
      {"a world rotation set", [&] { middle.transform().SetRotation(Math::Euler(0.0f, 0.0f, 60.0f)); }},
      {"the middle moved under another parent", [&] { middle.transform().SetParent(&other.transform(), false); }},
      {"the new parent's rotation", [&] { other.transform().localRotation = Math::Euler(30.0f, 0.0f, 0.0f); }},
      {"the middle made a root", [&] { middle.transform().SetParent(nullptr, true); }},
      {"the middle back under the root", [&] { middle.transform().SetParent(&root.transform(), false); }},
      {"the leaf moved straight under the root", [&] { leaf.transform().SetParent(&root.transform(), true); }},
      {"the leaf's old parent changed", [&] { middle.transform().localScale = Vector3(9.0f); }},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.change);
    // Every transform's matrix is asked for first, so each answer below may come from the memory.
    for (GameObject* o : {&root, &middle, &leaf, &other}) (void)o->transform().LocalToWorldMatrix();
    test.apply();
    for (GameObject* o : {&leaf, &middle, &root, &other}) ExpectWorldAsProducts(o->transform(), o->name);
  }
}

// The parent a transform's matrix was worked out under is destroyed, and another takes its place
// (possibly at the same address): the child's matrix is the new chain's.
TEST(WorldMatrixTest, AParentReplacedByAnotherGivesTheNewChainsMatrix) {
  Scene scene;
  GameObject& child = scene.CreateObject("child");
  child.transform().SetLocalPosition(Vector3(1.0f, 0.0f, 0.0f));
  for (int round = 0; round < 8; ++round) {
    SCOPED_TRACE(round);
    GameObject& parent = scene.CreateObject("parent");
    parent.transform().SetLocalPosition(Vector3(static_cast<float>(round), 1.0f, 0.0f));
    parent.transform().localScale = Vector3(1.0f + static_cast<float>(round));
    child.transform().SetParent(&parent.transform(), false);
    ExpectWorldAsProducts(child.transform(), "under the parent");
    child.transform().SetParent(nullptr, false);
    scene.Destroy(parent);
    ExpectWorldAsProducts(child.transform(), "alone");
  }
}

}  // namespace
