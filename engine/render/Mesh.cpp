#include "engine/render/Mesh.hpp"

namespace Engine {

void Mesh::RecalculateBounds() {
  if (positions.empty()) {
    bounds = {};
    return;
  }
  Vector3 lo = positions[0], hi = positions[0];
  for (const Vector3& p : positions) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  bounds = Bounds::FromMinMax(lo, hi);
}

void Mesh::RecalculateNormals() {
  normals.assign(positions.size(), Vector3(0.0f));
  for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
    const std::uint32_t a = indices[t], b = indices[t + 1], c = indices[t + 2];
    if (a >= positions.size() || b >= positions.size() || c >= positions.size()) continue;
    const Vector3 n = glm::cross(positions[b] - positions[a], positions[c] - positions[a]);  // length = 2 × area
    normals[a] += n;
    normals[b] += n;
    normals[c] += n;
  }
  for (Vector3& n : normals) {
    const float len = glm::length(n);
    n = len > 1e-12f ? n / len : Vector3(0, 1, 0);
  }
}

std::string Mesh::Problem() const {
  if (normals.size() != positions.size())
    return "mesh '" + name + "': " + std::to_string(normals.size()) + " normals for " +
           std::to_string(positions.size()) + " vertices";
  if (!colors.empty() && colors.size() != positions.size())
    return "mesh '" + name + "': " + std::to_string(colors.size()) + " colours for " +
           std::to_string(positions.size()) + " vertices";
  if (indices.size() % 3 != 0)
    return "mesh '" + name + "': index count " + std::to_string(indices.size()) + " is not whole triangles";
  for (std::uint32_t i : indices)
    if (i >= positions.size())
      return "mesh '" + name + "': index " + std::to_string(i) + " past the last of " +
             std::to_string(positions.size()) + " vertices";
  return {};
}

}  // namespace Engine
