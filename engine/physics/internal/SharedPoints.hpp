#pragma once
// Engine-internal: one shared, unchangeable copy per set of points.
#include <memory>
#include <vector>

#include "engine/math/Math.hpp"

namespace Engine::Internal {

using SharedPoints = std::shared_ptr<const std::vector<Vector3>>;

// A copy of `points` equal to them byte for byte, shared with every other caller that passed the same
// bytes. Many hulls are made of the same points (one set per kind of food), and a copy that is kept
// only to notice later edits is read every step: one copy for all of them stays in the cache where
// a copy of each would not.
SharedPoints ShareCopy(const std::vector<Vector3>& points);

// Whether `now` holds the same bytes as `copy` (a null copy holds no points).
bool SameBytes(const std::vector<Vector3>& now, const SharedPoints& copy);

}  // namespace Engine::Internal
