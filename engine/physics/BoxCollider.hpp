#pragma once
#include "engine/physics/Collider.hpp"

namespace Engine {

class BoxCollider : public Collider {
 public:
  Vector3 center{0.0f};  // in the object's local space
  Vector3 size{1.0f};    // full edge lengths, before the object's scale
  Bounds LocalBounds() const override { return {center, size * 0.5f}; }
};

}  // namespace Engine
