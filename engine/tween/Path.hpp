#pragma once
#include <vector>

#include "engine/math/Math.hpp"

namespace Engine {

enum class PathType {
  Linear,      // straight lines between the points
  CatmullRom,  // a smooth curve through every point
};

// A curve through points, walked at even speed: PointAt(f) is the point at fraction f of the length.
// The curve starts at the first point and ends at the last.
class Path {
 public:
  Path() = default;
  // resolution: samples per segment used to measure the length (more is smoother in speed).
  explicit Path(std::vector<Vector3> points, PathType type = PathType::CatmullRom, int resolution = 10);

  Vector3 PointAt(float fraction) const;  // fraction clamped to [0, 1]
  float Length() const { return lengths_.empty() ? 0.0f : lengths_.back(); }
  const std::vector<Vector3>& Points() const { return points_; }
  PathType Type() const { return type_; }

 private:
  Vector3 SegmentPoint(size_t segment, float u) const;
  std::vector<Vector3> points_;
  PathType type_ = PathType::CatmullRom;
  int resolution_ = 10;
  std::vector<float> lengths_;  // length walked at each sample, resolution_ samples per segment
};

}  // namespace Engine
