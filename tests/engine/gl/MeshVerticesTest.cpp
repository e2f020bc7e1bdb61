#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "engine/gl/MeshVertices.hpp"

namespace Engine::Gl {
namespace {

Mesh ThreeVertices(bool coloured) {
  Mesh m;
  m.name = "three";
  m.positions = {{1, 2, 3}, {-4, 5.5f, 6}, {0, 0, -1}};
  m.normals = {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}};
  // In range, out of range (clamped), and values that round to the nearest byte.
  if (coloured) m.colors = {{1, 0, 0.5f, 1}, {1.5f, -0.25f, 0.2f, 0.5f}, {0.999f, 0.001f, 0.5f, 0}};
  m.indices = {0, 1, 2};
  return m;
}

// The layout the mesh program reads: position and normal as floats, then the colour as 4 bytes.
TEST(MeshVertices, EachRecordHoldsPositionNormalAndColourBytes) {
  const struct {
    bool coloured;
    std::uint8_t colours[3][4];
  } cases[] = {{true, {{255, 0, 128, 255}, {255, 0, 51, 128}, {255, 0, 128, 0}}},
               {false, {{255, 255, 255, 255}, {255, 255, 255, 255}, {255, 255, 255, 255}}}};
  std::vector<std::uint8_t> bytes(1000, 7);  // storage left from a larger mesh
  for (const auto& c : cases) {
    SCOPED_TRACE(c.coloured ? "coloured" : "white");
    const Mesh m = ThreeVertices(c.coloured);
    PackMeshVertices(m, bytes);
    ASSERT_EQ(bytes.size(), 3 * MeshVertexBytes);
    for (std::size_t i = 0; i < 3; ++i) {
      const std::uint8_t* v = bytes.data() + i * MeshVertexBytes;
      float floats[6];
      std::memcpy(floats, v, sizeof floats);
      EXPECT_EQ(Vector3(floats[0], floats[1], floats[2]), m.positions[i]) << "vertex " << i;
      EXPECT_EQ(Vector3(floats[3], floats[4], floats[5]), m.normals[i]) << "vertex " << i;
      for (int k = 0; k < 4; ++k) EXPECT_EQ(v[24 + k], c.colours[i][k]) << "vertex " << i << ", channel " << k;
    }
  }
}

TEST(MeshVertices, RecordsPackedAheadAreTheUploadsOwnTakenOnceAndKeepNoMeshAlive) {
  const MeshPtr coloured = std::make_shared<const Mesh>(ThreeVertices(true));
  MeshPtr white = std::make_shared<const Mesh>(ThreeVertices(false));
  Mesh broken = ThreeVertices(true);
  broken.normals.pop_back();
  const MeshPtr bad = std::make_shared<const Mesh>(broken);
  const MeshPtr other = std::make_shared<const Mesh>(ThreeVertices(true));

  MeshesPackedAhead ahead;
  ahead.Pack({coloured, white, bad, coloured});
  EXPECT_EQ(ahead.Count(), 2u) << "a mesh whose sizes disagree is left to the upload; one packed twice counts once";

  std::vector<std::uint8_t> taken, own;
  ASSERT_TRUE(ahead.Take(coloured, taken));
  PackMeshVertices(*coloured, own);
  EXPECT_EQ(taken, own);
  EXPECT_FALSE(ahead.Take(coloured, taken)) << "taken once";
  EXPECT_FALSE(ahead.Take(other, taken)) << "never packed";
  EXPECT_FALSE(ahead.Take(bad, taken));

  const std::weak_ptr<const Mesh> gone = white;
  white.reset();
  EXPECT_TRUE(gone.expired()) << "the packed records keep their mesh alive";
}

}  // namespace
}  // namespace Engine::Gl
