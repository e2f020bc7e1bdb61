#pragma once
#include "engine/render/DrawList.hpp"

namespace Engine {

class Scene;

// Fills the 3D part of a draw list from the scene as it is now: the light, every active mesh
// renderer inside the view (grouped into instanced batches by mesh and material; blended ones
// sorted far to near), blob shadows, live particles and the post-processing tint. The list is
// cleared first; its storage is reused from frame to frame.
class DrawListBuilder {
 public:
  void Build(const Scene& scene, const RenderView& view, DrawList& out);

 private:
  struct Key {
    const Mesh* mesh;
    bool unlit;
    bool operator==(const Key&) const = default;
  };
  std::vector<std::pair<Key, std::size_t>> index_;  // batch of each key this frame
  std::vector<std::vector<MeshInstance>> spare_;    // instance storage kept between frames
};

}  // namespace Engine
