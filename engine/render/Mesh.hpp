#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Math.hpp"

namespace Engine {

// Triangles with a normal and a colour per vertex. Front faces wind counter-clockwise seen from
// outside. Meshes are values while being built; once shared (MeshPtr) they do not change, so a
// backend may upload one once and keep it as long as the pointer lives.
class Mesh {
 public:
  std::string name;
  std::vector<Vector3> positions;
  std::vector<Vector3> normals;        // one per position, unit length
  std::vector<Color> colors;           // one per position, or empty for white; the material colour multiplies it
  std::vector<std::uint32_t> indices;  // three per triangle
  Bounds bounds;                       // of the positions; RecalculateBounds after editing them

  std::size_t VertexCount() const { return positions.size(); }
  std::size_t TriangleCount() const { return indices.size() / 3; }
  void RecalculateBounds();
  // Smooth normals: each vertex gets the area-weighted average of the faces that use it.
  void RecalculateNormals();
  // Empty when the mesh is drawable; otherwise what is wrong with it (sizes that disagree,
  // an index past the last vertex, a partial triangle).
  std::string Problem() const;
};

using MeshPtr = std::shared_ptr<const Mesh>;

}  // namespace Engine
