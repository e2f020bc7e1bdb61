#pragma once
#include "engine/core/Component.hpp"
#include "engine/math/Math.hpp"

namespace Engine {

// The scene's one directional light (the first active one counts) and its ambient fill. The light
// shines along its object's forward axis. Without one, a soft light from above-front is used.
class Light : public Component {
 public:
  Color color = Color::White();
  float intensity = 1.0f;
  Color ambientColor{0.42f, 0.42f, 0.48f};  // added to every lit surface, so faces turned away are not black
  float shadowPlaneHeight = 0.0f;           // world y on which blob shadows fall
  float shadowStrength = 0.35f;             // how dark a blob is at its centre, 0..1

  Vector3 Direction() const;  // unit direction the light travels
};

}  // namespace Engine
