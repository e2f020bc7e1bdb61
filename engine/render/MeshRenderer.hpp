#pragma once
#include "engine/core/Component.hpp"
#include "engine/render/Mesh.hpp"

namespace Engine {

// Draws a mesh at its object's transform. Renderers that share a mesh and a material (colour and
// unlit flag) are drawn together in one instanced call, so many equal items cost one draw.
class MeshRenderer : public Component {
 public:
  MeshPtr mesh;
  Color color = Color::White();  // material colour, multiplies the vertex colours; alpha < 1 blends it
  bool unlit = false;            // shows its colour as it is, whatever the light (markers, backdrops)
  bool castShadow = false;       // a soft round shadow on the light's shadow plane, below the object
  float shadowSize = 0.0f;       // the shadow's diameter in world units; 0: from the mesh's footprint

  // The mesh's bounds as placed now (an axis-aligned box around the transformed bounds).
  Bounds WorldBounds() const;
};

}  // namespace Engine
