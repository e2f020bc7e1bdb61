#include "game/gameplay/launch/BallisticThrow.hpp"

#include <cmath>

using Engine::Vector3;

namespace {
// Unsigned angle in degrees between two vectors; 0 when either has no length.
float UnsignedAngleDegrees(const Vector3& a, const Vector3& b) {
  const float lengths = std::sqrt(glm::dot(a, a) * glm::dot(b, b));
  if (lengths < 1e-15f) return 0.0f;
  const float cosine = Engine::Math::Clamp(glm::dot(a, b) / lengths, -1.0f, 1.0f);
  return std::acos(cosine) * Engine::Math::Rad2Deg;
}
}  // namespace

std::optional<Vector3> BallisticLaunchVelocity(const Vector3& start, const Vector3& target, float elevationDegrees,
                                               float gravity) {
  const Vector3 startFlat(start.x, 0.0f, start.z);
  const Vector3 targetFlat(target.x, 0.0f, target.z);
  const float d = glm::distance(startFlat, targetFlat);
  const float h = start.y - target.y;
  const float a = elevationDegrees * 0.017453292f;

  // A vertical (or nearly vertical) launch has no horizontal speed to cover any distance with.
  if (std::fabs(std::cos(a)) < 1e-4f) return std::nullopt;
  const float denominator = d * std::tan(a) + h;
  if (!(denominator > 0.0f)) return std::nullopt;
  const float v = (1.0f / std::cos(a)) * std::sqrt(0.5f * gravity * d * d / denominator);
  if (!std::isfinite(v)) return std::nullopt;

  const Vector3 inPlane(0.0f, v * std::sin(a), v * std::cos(a));
  float turn = UnsignedAngleDegrees(Vector3(0, 0, 1), targetFlat - startFlat);
  if (!(target.x > start.x)) turn = -turn;
  const Vector3 velocity = glm::angleAxis(turn * Engine::Math::Deg2Rad, Vector3(0, 1, 0)) * inPlane;
  if (!std::isfinite(velocity.x) || !std::isfinite(velocity.y) || !std::isfinite(velocity.z)) return std::nullopt;
  return velocity;
}
