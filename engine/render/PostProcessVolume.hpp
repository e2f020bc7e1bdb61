#pragma once
#include "engine/core/Component.hpp"
#include "engine/math/Math.hpp"

namespace Engine {

// A full-screen effect over the 3D view (not over the UI): the picture is blended towards `tint`
// by weight × tint alpha. Weight is the animatable knob (a camera blink tweens it 0 → 1 → 0).
// Every active volume applies, in creation order.
class PostProcessVolume : public Component {
 public:
  float weight = 0.0f;
  Color tint = Color::White();
};

}  // namespace Engine
