#pragma once
#include <optional>

#include "engine/core/Component.hpp"
#include "engine/math/Math.hpp"
#include "engine/physics/ForceMode.hpp"
#include "engine/physics/RigidbodyConstraints.hpp"

namespace Engine {

class PhysicsWorld;
namespace Internal {
struct PhysicsBody;
}

// Makes its object a simulated body of the scene's PhysicsWorld. Every enabled Collider on this
// object and on its descendants (down to the next Rigidbody) joins it as one compound body whose
// centre of mass is the volume-weighted centre of the colliders' bounds. Without colliders the
// body still falls and moves but touches nothing. A disabled Rigidbody counts as absent: its
// colliders are static then.
//
// The plain fields below are read before every physics step and before every operation of this
// class, so they may be changed at any time (also in the middle of a contact handler).
// Velocities are world-space; angular velocity in radians per second about world axes.
// Without a PhysicsWorld in the scene the body keeps its velocity but nothing moves it.
//
// A velocity, force, torque or mass that is not a finite number is refused (one line on stderr, once
// per body and kind of input): the body keeps its state, as one NaN would otherwise spread to every
// body it touches.
class Rigidbody : public Component {
 public:
  float mass = 1.0f;          // kilograms; values below 1e-4 count as 1e-4; NaN or infinity: the last good one
  float drag = 0.0f;          // per second: each step velocity shrinks by the factor 1 / (1 + drag · step)
  float angularDrag = 0.05f;  // the same for the spin
  bool useGravity = true;
  // Moved only by code (MovePosition / MoveRotation sweep, setting the transform teleports); pushes
  // dynamic bodies but is not pushed. Switching it off starts the body at rest.
  bool isKinematic = false;
  RigidbodyConstraints constraints = RigidbodyConstraints::None;

  Vector3 Velocity() const;
  void SetVelocity(const Vector3& velocity);
  Vector3 AngularVelocity() const;
  void SetAngularVelocity(const Vector3& radiansPerSecond);

  void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
  void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);

  // Kinematic moves: the body travels to the target during the next physics step (so it pushes what
  // is in the way and reports contacts), and its transform follows after that step. On a dynamic
  // body they teleport at the next step instead.
  void MovePosition(const Vector3& worldPosition);
  void MoveRotation(const Quaternion& worldRotation);

  // The body's pose: its object's origin and rotation as last simulated (or the transform's before
  // the body first enters the world).
  Vector3 Position() const;
  Quaternion Rotation() const;
  // Upright again at once: rotation identity on body and transform, spin stopped.
  void ResetRotation();

  void WakeUp();
  void Sleep();
  // True while the world has put the body to rest: it stayed under 0.5 m/s and 0.6 rad/s for 2 s
  // (with whatever it rests on). Any force, velocity, move or teleport wakes it.
  bool IsSleeping() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  friend struct Internal::PhysicsBody;
  void Prepare();  // brings the simulated body up to date with the fields above
  // `mass` as simulated: at least 1e-4, and the last finite one while it is not finite.
  float EffectiveMass();
  // False (after saying so, once per kind) when `value` is not finite.
  bool Accepts(const Vector3& value, unsigned kind, const char* what);
  // What every physics step reads comes first, next to the fields above.
  float goodMass_ = 1.0f;
  std::optional<Vector3> movePosition_;
  std::optional<Quaternion> moveRotation_;
  unsigned refused_ = 0;  // kinds of input already reported
  PhysicsWorld* world_ = nullptr;
  Internal::PhysicsBody* body_ = nullptr;
  Vector3 velocity_{0.0f};  // kept here while not simulated
  Vector3 angularVelocity_{0.0f};
};

}  // namespace Engine
