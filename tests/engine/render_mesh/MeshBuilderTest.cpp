#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/render/MeshBuilder.hpp"

namespace Engine {
namespace {

// Volume enclosed by a closed mesh (divergence theorem): positive only when every face winds
// counter-clockwise seen from outside, and equal to the solid's volume when none is missing.
double SignedVolume(const Mesh& m) {
  double v = 0.0;
  for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
    const glm::dvec3 a(m.positions[m.indices[t]]), b(m.positions[m.indices[t + 1]]), c(m.positions[m.indices[t + 2]]);
    v += glm::dot(a, glm::cross(b, c)) / 6.0;
  }
  return v;
}

// Every triangle's winding agrees with the normals of its corners (which point outwards).
void ExpectNormalsAgreeWithWinding(const Mesh& m) {
  int disagree = 0, checked = 0;
  for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
    const Vector3 a = m.positions[m.indices[t]], b = m.positions[m.indices[t + 1]], c = m.positions[m.indices[t + 2]];
    const Vector3 face = glm::cross(b - a, c - a);
    if (glm::length(face) < 1e-7f) continue;  // slivers at poles carry no direction
    ++checked;
    const Vector3 avg = m.normals[m.indices[t]] + m.normals[m.indices[t + 1]] + m.normals[m.indices[t + 2]];
    if (glm::dot(face, avg) <= 0.0f) ++disagree;
  }
  EXPECT_GT(checked, 0);
  EXPECT_EQ(disagree, 0) << "of " << checked << " triangles in " << m.name;
}

struct SolidCase {
  const char* name;
  std::function<void(MeshBuilder&)> build;
  double volume;     // of the ideal solid
  double tolerance;  // relative, for curved solids approximated by facets
};

class Solid : public testing::TestWithParam<SolidCase> {};

TEST_P(Solid, IsClosedFacesOutwardsAndHasItsVolume) {
  const SolidCase c = GetParam();
  MeshBuilder b;
  c.build(b);
  const Mesh m = b.Build(c.name);
  ASSERT_EQ(m.Problem(), "");
  for (const Vector3& n : m.normals) ASSERT_NEAR(glm::length(n), 1.0f, 1e-4f);
  ExpectNormalsAgreeWithWinding(m);
  EXPECT_NEAR(SignedVolume(m), c.volume, c.volume * c.tolerance);
}

const double Pi = 3.14159265358979;
const Matrix4 I(1.0f);

INSTANTIATE_TEST_SUITE_P(
    Primitives, Solid,
    testing::Values(
        SolidCase{"box",
                  [](MeshBuilder& b) {
                    b.Box({1, 2, 3});
                  },
                  6.0, 1e-5},
        SolidCase{"mirrored_box",
                  [](MeshBuilder& b) {
                    b.Box({1, 2, 3}, glm::scale(I, {-1, 1, 1}));
                  },
                  6.0, 1e-5},
        SolidCase{"rounded_box",
                  [](MeshBuilder& b) {
                    b.RoundedBox({2, 1, 1}, 0.25f, 6);
                  },
                  // the inner box grown by the radius: slabs on its faces, quarter cylinders on its edges,
                  // eighths of a sphere at its corners
                  1.5 * 0.5 * 0.5 + 2 * 0.25 * (0.75 + 0.25 + 0.75) + Pi * 0.0625 * 2.5 + 4.0 / 3.0 * Pi * 0.015625,
                  0.01},
        SolidCase{"cylinder", [](MeshBuilder& b) { b.Cylinder(0.5f, 2.0f, 64); }, Pi * 0.25 * 2.0, 0.01},
        SolidCase{"cone", [](MeshBuilder& b) { b.Cone(1.0f, 3.0f, 64); }, Pi * 1.0 * 3.0 / 3.0, 0.01},
        SolidCase{"sphere", [](MeshBuilder& b) { b.Sphere(1.0f, 48, 24); }, 4.0 / 3.0 * Pi, 0.01},
        SolidCase{"torus", [](MeshBuilder& b) { b.Torus(1.0f, 0.25f, 64, 32); }, 2 * Pi* Pi * 1.0 * 0.0625, 0.01},
        SolidCase{"lathe_cup",  // a closed tube profile: a cylinder with a cylindrical hole of half its radius
                  [](MeshBuilder& b) {
                    b.Lathe({{0, 0}, {1, 0}, {1, 1}, {0.5f, 1}, {0.5f, 0.2f}, {0, 0.2f}}, 64, false);
                  },
                  Pi * 1.0 - Pi * 0.25 * 0.8, 0.01},
        SolidCase{"extruded_L",  // not convex: the caps need a real triangulation
                  [](MeshBuilder& b) {
                    b.Extrude({{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 3}, {0, 3}}, 0.5f);
                  },
                  2.0, 1e-5},
        SolidCase{"extruded_L_reversed",
                  [](MeshBuilder& b) {
                    b.Extrude({{0, 3}, {1, 3}, {1, 1}, {2, 1}, {2, 0}, {0, 0}}, 0.5f);
                  },
                  2.0, 1e-5},
        SolidCase{"merged_and_scaled",
                  [](MeshBuilder& b) {
                    b.Box({1, 1, 1}, glm::translate(I, {5, 0, 0}));
                    b.Sphere(1.0f, 48, 24, glm::scale(I, {2, 1, 1}));
                  },
                  1.0 + 2.0 * 4.0 / 3.0 * Pi, 0.01}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MeshBuilderTest, RoundedBoxStaysInsideItsSizeAndTouchesEveryFace) {
  MeshBuilder b;
  b.RoundedBox({2, 1, 0.6f}, 0.2f, 4);
  const Mesh m = b.Build("rb");
  EXPECT_NEAR(m.bounds.extents.x, 1.0f, 1e-5f);
  EXPECT_NEAR(m.bounds.extents.y, 0.5f, 1e-5f);
  EXPECT_NEAR(m.bounds.extents.z, 0.3f, 1e-5f);
  // An oversized radius rounds it into a capsule-like shape instead of turning it inside out.
  MeshBuilder big;
  big.RoundedBox({1, 1, 1}, 5.0f, 8);
  EXPECT_NEAR(SignedVolume(big.Build("ball")), 4.0 / 3.0 * Pi * 0.125, 0.02);
}

TEST(MeshBuilderTest, AppendPlacesTheMeshAndTintsItsColours) {
  MeshBuilder part;
  part.color = Color(1, 0.5f, 1, 1);
  part.Box({1, 1, 1});
  const Mesh piece = part.Build("piece");

  MeshBuilder whole;
  whole.color = Color(0.5f, 1, 1, 1);
  whole.Append(piece, glm::translate(I, {0, 3, 0}) * glm::rotate(I, 0.7f, Vector3(0, 0, 1)));
  const Mesh m = whole.Build("whole");
  EXPECT_EQ(m.VertexCount(), piece.VertexCount());
  EXPECT_NEAR(m.bounds.center.y, 3.0f, 1e-5f);
  EXPECT_EQ(m.colors[0], Color(0.5f, 0.5f, 1, 1));
  ExpectNormalsAgreeWithWinding(m);
}

TEST(MeshTest, ProblemNamesWhatIsWrong) {
  MeshBuilder b;
  b.Box({1, 1, 1});
  Mesh m = b.Build("crate");
  EXPECT_EQ(m.Problem(), "");
  Mesh badIndex = m;
  badIndex.indices.back() = 999;
  EXPECT_NE(badIndex.Problem().find("index 999"), std::string::npos) << badIndex.Problem();
  Mesh partial = m;
  partial.indices.pop_back();
  EXPECT_NE(partial.Problem().find("whole triangles"), std::string::npos);
  Mesh fewNormals = m;
  fewNormals.normals.pop_back();
  EXPECT_NE(fewNormals.Problem().find("normals"), std::string::npos);
}

TEST(MeshTest, RecalculatedNormalsPointOutOfASphere) {
  MeshBuilder b;
  b.Sphere(1.0f, 16, 8);
  Mesh m = b.Build("s");
  m.RecalculateNormals();
  std::vector<bool> used(m.VertexCount(), false);
  for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
    const Vector3 a = m.positions[m.indices[t]], b = m.positions[m.indices[t + 1]], c = m.positions[m.indices[t + 2]];
    if (glm::length(glm::cross(b - a, c - a)) > 1e-7f)
      for (int k = 0; k < 3; ++k) used[m.indices[t + k]] = true;
  }
  for (size_t i = 0; i < m.VertexCount(); ++i)
    if (used[i]) {
      EXPECT_GT(glm::dot(m.normals[i], m.positions[i]), 0.5f) << "vertex " << i;
    }
}

// A record notes the meshes shared on its thread while it lives (the innermost of nested ones),
// in order, and keeps none of them alive.
TEST(SharedMeshRecordTest, NotesTheMeshesSharedInItsTimeOnItsThreadOnly) {
  MeshBuilder b;
  b.Box(Vector3(1.0f));
  const MeshPtr before = b.Share("before");
  std::vector<MeshPtr> outerSaw, innerSaw;
  MeshPtr kept, inner;
  {
    const SharedMeshRecord record;
    kept = b.Share("kept");
    b.Share("dropped");  // dies at once: not given back
    std::thread([&] { b.Share("another thread"); }).join();
    {
      const SharedMeshRecord nested;
      inner = b.Share("inner");
      innerSaw = nested.Alive();
    }
    const MeshPtr last = b.Share("last");
    outerSaw = record.Alive();
  }
  const MeshPtr after = b.Share("after");
  auto names = [](const std::vector<MeshPtr>& meshes) {
    std::vector<std::string> n;
    for (const MeshPtr& m : meshes) n.push_back(m->name);
    return n;
  };
  EXPECT_EQ(names(outerSaw), (std::vector<std::string>{"kept", "last"}));
  EXPECT_EQ(names(innerSaw), (std::vector<std::string>{"inner"}));
}

}  // namespace
}  // namespace Engine
