#pragma once
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/physics/Collider.hpp"

namespace Engine {

// The convex hull of points in the object's local space, typically a mesh's vertices; the surface
// lies on the hull of the points (the simulation's safety margin is taken from inside, with edges
// rounded by it). Points in one plane make a plate 0.04 thick on each side; no points, no shape.
//
// The points change only through SetPoints or EditPoints, and each change moves PointsVersion: what
// was worked out from the points (the local box, the simulation's shape) holds while it stands.
class ConvexHullCollider : public Collider {
 public:
  ConvexHullCollider() = default;
  explicit ConvexHullCollider(std::vector<Vector3> hullPoints) : points_(std::move(hullPoints)) {}

  const std::vector<Vector3>& Points() const { return points_; }
  void SetPoints(std::vector<Vector3> points) {
    points_ = std::move(points);
    version_ = NextVersion();
  }
  // Changes the points in place: edit(std::vector<Vector3>&).
  template <class Edit>
  void EditPoints(Edit&& edit) {
    version_ = NextVersion();
    edit(points_);
  }
  // Unique to this set of points among all hulls; a new one with every change.
  std::uint64_t PointsVersion() const { return version_; }

  // Kept from the last call while the points stay as they were.
  Bounds LocalBounds() const override;
  Bounds WorldBounds() const override;  // of the transformed points: tight also when rotated

 private:
  static std::uint64_t NextVersion();
  std::vector<Vector3> points_;
  std::uint64_t version_ = NextVersion();
  mutable std::uint64_t boxVersion_ = 0;  // the version the box below was measured from; 0: none
  mutable Bounds box_;
};

}  // namespace Engine
