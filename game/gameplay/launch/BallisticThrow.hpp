#pragma once
#include <optional>

#include "engine/math/Math.hpp"

// The velocity that sends a body from `start` onto `target` on a parabola leaving at
// `elevationDegrees` above the horizontal, under gravity of magnitude `gravity`. Nothing when the
// target cannot be reached at that angle (it is too high for it, or the angle is vertical), so no
// caller ever applies a non-finite impulse.
std::optional<Engine::Vector3> BallisticLaunchVelocity(const Engine::Vector3& start, const Engine::Vector3& target,
                                                       float elevationDegrees, float gravity);
