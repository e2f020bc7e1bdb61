#pragma once

namespace Engine {

// How Rigidbody::AddForce / AddTorque read their vector.
enum class ForceMode {
  Force,           // newtons (newton-metres), spread over the next physics step; scaled by mass (inertia)
  Acceleration,    // metres per second² over the next step, whatever the mass
  Impulse,         // newton-seconds, at once: velocity changes by impulse ÷ mass
  VelocityChange,  // metres per second, at once, whatever the mass
};

}  // namespace Engine
