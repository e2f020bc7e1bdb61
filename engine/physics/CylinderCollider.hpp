#pragma once
#include "engine/physics/Collider.hpp"

namespace Engine {

// Upright along the object's local y axis; the radius scales with the larger of the x and z scales.
class CylinderCollider : public Collider {
 public:
  Vector3 center{0.0f};
  float radius = 0.5f;
  float height = 1.0f;  // full height
  Bounds LocalBounds() const override { return {center, Vector3(radius, height * 0.5f, radius)}; }
};

}  // namespace Engine
