#pragma once
#include <memory>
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
  // Kept from the last call while the points stay the same to the last bit, however they are
  // written: the points are compared with the copy the box was measured from.
  Bounds LocalBounds() const override;
  Bounds WorldBounds() const override;  // of the transformed points: tight also when rotated

 private:
  // The points the box below was measured from: a copy shared with every hull of the same points.
  mutable std::shared_ptr<const std::vector<Vector3>> measured_;
  mutable Bounds box_;
};

}  // namespace Engine
