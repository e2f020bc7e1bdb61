#pragma once
#include "engine/physics/Collider.hpp"

namespace Engine {

// Scaled by the largest of its object's scale axes (it stays a sphere).
class SphereCollider : public Collider {
 public:
  Vector3 center{0.0f};
  float radius = 0.5f;
  Bounds LocalBounds() const override { return {center, Vector3(radius)}; }
};

}  // namespace Engine
