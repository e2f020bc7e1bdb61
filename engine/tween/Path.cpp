#include "engine/tween/Path.hpp"

#include <algorithm>

namespace Engine {

Path::Path(std::vector<Vector3> points, PathType type, int resolution)
    : points_(std::move(points)), type_(type), resolution_(std::max(1, resolution)) {
  if (points_.size() < 2) return;
  const size_t segments = points_.size() - 1;
  lengths_.reserve(segments * resolution_ + 1);
  lengths_.push_back(0.0f);
  Vector3 previous = points_.front();
  for (size_t s = 0; s < segments; ++s) {
    for (int k = 1; k <= resolution_; ++k) {
      const Vector3 p = SegmentPoint(s, static_cast<float>(k) / resolution_);
      lengths_.push_back(lengths_.back() + glm::length(p - previous));
      previous = p;
    }
  }
}

Vector3 Path::SegmentPoint(size_t s, float u) const {
  const Vector3& p1 = points_[s];
  const Vector3& p2 = points_[s + 1];
  if (type_ == PathType::Linear) return p1 + (p2 - p1) * u;
  // The ends get mirrored control points, so the curve leaves the first point towards the second.
  const Vector3 p0 = s > 0 ? points_[s - 1] : p1 + (p1 - p2);
  const Vector3 p3 = s + 2 < points_.size() ? points_[s + 2] : p2 + (p2 - p1);
  const float u2 = u * u;
  const float u3 = u2 * u;
  return 0.5f * (2.0f * p1 + (p2 - p0) * u + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * u2 +
                 (3.0f * p1 - p0 - 3.0f * p2 + p3) * u3);
}

Vector3 Path::PointAt(float fraction) const {
  if (points_.empty()) return Vector3(0.0f);
  if (points_.size() == 1) return points_.front();
  fraction = std::clamp(fraction, 0.0f, 1.0f);
  if (fraction >= 1.0f) return points_.back();
  const float total = Length();
  const size_t samples = lengths_.size() - 1;
  if (total <= 0.0f) return points_.front();
  const float d = fraction * total;
  // First sample whose walked length reaches d.
  const size_t j = static_cast<size_t>(std::lower_bound(lengths_.begin(), lengths_.end(), d) - lengths_.begin());
  const size_t hi = std::clamp<size_t>(j, 1, samples);
  const float a = lengths_[hi - 1];
  const float b = lengths_[hi];
  const float within = b > a ? (d - a) / (b - a) : 0.0f;
  const float global = (static_cast<float>(hi - 1) + within) / static_cast<float>(resolution_);
  const size_t segment = std::min(static_cast<size_t>(global), points_.size() - 2);
  return SegmentPoint(segment, global - static_cast<float>(segment));
}

}  // namespace Engine
