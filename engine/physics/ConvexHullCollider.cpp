#include "engine/physics/ConvexHullCollider.hpp"

#include <atomic>

#include "engine/core/Transform.hpp"

namespace Engine {

std::uint64_t ConvexHullCollider::NextVersion() {
  static std::atomic<std::uint64_t> next{1};
  return next.fetch_add(1, std::memory_order_relaxed);
}

Bounds ConvexHullCollider::LocalBounds() const {
  if (points_.empty()) return {};
  if (boxVersion_ == version_) return box_;
  Vector3 lo = points_.front(), hi = points_.front();
  for (const Vector3& p : points_) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  box_ = Bounds::FromMinMax(lo, hi);
  boxVersion_ = version_;
  return box_;
}

Bounds ConvexHullCollider::WorldBounds() const {
  if (points_.empty()) return {transform().Position(), Vector3(0.0f)};
  const Matrix4 m = transform().LocalToWorldMatrix();
  Bounds out{Vector3(m * Vector4(points_.front(), 1.0f)), Vector3(0.0f)};
  for (const Vector3& p : points_) out.Encapsulate(Vector3(m * Vector4(p, 1.0f)));
  return out;
}

}  // namespace Engine
