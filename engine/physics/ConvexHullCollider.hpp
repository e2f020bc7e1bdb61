#pragma once
#include <vector>

#include "engine/physics/Collider.hpp"

namespace Engine {

// The convex hull of points in the object's local space, typically a mesh's vertices; the surface
// lies on the hull of the points (the simulation's safety margin is taken from inside, with edges
// rounded by it). Points in one plane make a plate 0.04 thick on each side; no points, no shape.
class ConvexHullCollider : public Collider {
 public:
  ConvexHullCollider() = default;
  explicit ConvexHullCollider(std::vector<Vector3> hullPoints) : points(std::move(hullPoints)) {}

  std::vector<Vector3> points;
  Bounds LocalBounds() const override;
  Bounds WorldBounds() const override;  // of the transformed points: tight also when rotated
};

}  // namespace Engine
