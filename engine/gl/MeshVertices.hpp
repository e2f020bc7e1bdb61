#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/Mesh.hpp"

namespace Engine::Gl {

// How the renderer lays a mesh's vertices out on the device: one 28-byte record per vertex, the
// position (3 floats), the normal (3 floats), then the colour as 4 bytes (0-255, clamped; white for
// a mesh without colours).
inline constexpr std::size_t MeshVertexBytes = 28;

// `mesh`'s vertex records into `out` (resized to fit; its storage is reused from call to call).
// The mesh must have a normal (and a colour, if any) per position: Mesh::Problem is empty.
void PackMeshVertices(const Mesh& mesh, std::vector<std::uint8_t>& out);

// Vertex records packed before a renderer can upload them (a page waiting for its drawing
// context), so that its first frame only sends them. Keeps no mesh alive; each record is taken
// once, by the first upload of its mesh.
class MeshesPackedAhead {
 public:
  // Packs each mesh not packed yet. A mesh whose sizes disagree is left to the upload (which
  // reports it).
  void Pack(const std::vector<MeshPtr>& meshes);
  // The records packed for `mesh`, moved into `out`; false when there are none (never packed, or
  // packed for a mesh that has died since and left its address to this one).
  bool Take(const MeshPtr& mesh, std::vector<std::uint8_t>& out);
  std::size_t Count() const { return packed_.size(); }

 private:
  struct Entry {
    std::weak_ptr<const Mesh> mesh;
    std::vector<std::uint8_t> bytes;
  };
  std::unordered_map<const Mesh*, Entry> packed_;
};

}  // namespace Engine::Gl
