#include "engine/physics/ConvexHullCollider.hpp"

#include "engine/core/Transform.hpp"
#include "engine/physics/internal/SharedPoints.hpp"

namespace Engine {

Bounds ConvexHullCollider::LocalBounds() const {
  if (points.empty()) return {};
  // Compared as bytes, so that a point that is not a number still counts as unchanged.
  if (Internal::SameBytes(points, measured_)) return box_;
  Vector3 lo = points.front(), hi = points.front();
  for (const Vector3& p : points) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  box_ = Bounds::FromMinMax(lo, hi);
  measured_ = Internal::ShareCopy(points);
  return box_;
}

Bounds ConvexHullCollider::WorldBounds() const {
  if (points.empty()) return {transform().Position(), Vector3(0.0f)};
  const Matrix4 m = transform().LocalToWorldMatrix();
  Bounds out{Vector3(m * Vector4(points.front(), 1.0f)), Vector3(0.0f)};
  for (const Vector3& p : points) out.Encapsulate(Vector3(m * Vector4(p, 1.0f)));
  return out;
}

}  // namespace Engine
