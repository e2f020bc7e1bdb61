#include "engine/gl/MeshVertices.hpp"

#include <cstring>

namespace Engine::Gl {

namespace {

std::uint8_t ColorByte(float channel) { return static_cast<std::uint8_t>(Math::Clamp01(channel) * 255.0f + 0.5f); }

}  // namespace

void PackMeshVertices(const Mesh& mesh, std::vector<std::uint8_t>& out) {
  const std::size_t n = mesh.VertexCount();
  out.resize(n * MeshVertexBytes);
  std::uint8_t* v = out.data();
  const Vector3* position = mesh.positions.data();
  const Vector3* normal = mesh.normals.data();
  const Color* color = mesh.colors.empty() ? nullptr : mesh.colors.data();
  // One straight pass over plain arrays: the first frame packs every mesh it shows (tens of
  // thousands of vertices), and a browser runs this before its optimising compiler has seen it.
  for (std::size_t i = 0; i < n; ++i, v += MeshVertexBytes) {
    std::memcpy(v, position + i, 12);
    std::memcpy(v + 12, normal + i, 12);
    if (color) {
      const Color& c = color[i];
      v[24] = ColorByte(c.r);
      v[25] = ColorByte(c.g);
      v[26] = ColorByte(c.b);
      v[27] = ColorByte(c.a);
    } else {
      std::memset(v + 24, 255, 4);
    }
  }
}

}  // namespace Engine::Gl

namespace Engine::Gl {

void MeshesPackedAhead::Pack(const std::vector<MeshPtr>& meshes) {
  for (const MeshPtr& mesh : meshes) {
    if (!mesh || mesh->normals.size() != mesh->VertexCount() ||
        (!mesh->colors.empty() && mesh->colors.size() != mesh->VertexCount()))
      continue;
    Entry& e = packed_[mesh.get()];
    if (e.mesh.lock() == mesh) continue;
    e.mesh = mesh;
    PackMeshVertices(*mesh, e.bytes);
  }
}

bool MeshesPackedAhead::Take(const MeshPtr& mesh, std::vector<std::uint8_t>& out) {
  auto it = packed_.find(mesh.get());
  if (it == packed_.end()) return false;
  const bool same = it->second.mesh.lock() == mesh;
  if (same) out = std::move(it->second.bytes);
  packed_.erase(it);
  return same;
}

}  // namespace Engine::Gl
