#pragma once

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/math/Math.hpp"

namespace Engine {

class PhysicsWorld;
class Rigidbody;
namespace Internal {
struct PhysicsBody;
}

// A solid (or, as a trigger, a sensing) shape of its object, placed by the object's transform
// (position, rotation and scale). A collider with no Rigidbody on its object or an ancestor is a
// static body of its own; otherwise it is one part of that Rigidbody's compound body.
//
// Triggers do not push: bodies pass through them, and on the first step they overlap both objects
// hear OnTriggerEnter(the other collider). A static trigger senses dynamic and kinematic bodies.
// A Rigidbody's body is a trigger when all its colliders are triggers; mixing trigger and solid
// colliders under one Rigidbody makes all of them solid.
class Collider : public Component {
 public:
  ~Collider() override;

  bool IsTrigger() const { return isTrigger_; }
  void SetTrigger(bool trigger);

  float friction = 0.6f;    // the two bodies' values multiply
  float bounciness = 0.0f;  // 0 no bounce … 1 elastic; the two bodies' values multiply

  // The axis-aligned box around the collider in world space.
  virtual Bounds WorldBounds() const;
  // The shape's box in its object's local space (before the object's scale).
  virtual Bounds LocalBounds() const = 0;
  // The nearest enabled Rigidbody on this object or an ancestor; null for a static collider.
  Rigidbody* AttachedRigidbody() const;

  void OnEnable() override;
  void OnDisable() override;

 protected:
  Collider() = default;
  // Subclasses call this when their shape's fields change through a setter; fields changed directly
  // are noticed before the next physics step anyway.
  void ShapeChanged();

 private:
  friend class PhysicsWorld;
  friend struct Internal::PhysicsBody;
  bool isTrigger_ = false;
  PhysicsWorld* world_ = nullptr;
  Internal::PhysicsBody* body_ = nullptr;
  // The transforms from this one up to the root when the world last chose this collider's body.
  std::vector<const Transform*> ancestry_;
};

}  // namespace Engine
