#pragma once
// Engine-internal: the simulation side of one body. Never included outside engine/physics.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Math.hpp"
#include "engine/physics/RigidbodyConstraints.hpp"

namespace Engine {
class Collider;
class Rigidbody;
class GameObject;
class Transform;
}  // namespace Engine

namespace Engine::Internal {

inline btVector3 ToBt(const Vector3& v) { return {v.x, v.y, v.z}; }
inline Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
inline Quaternion FromBt(const btQuaternion& q) { return Quaternion(q.w(), q.x(), q.y(), q.z()); }

// The raw values a part's snapshot is computed from: the collider's own fields and the local poses
// of the transforms from the collider's object up to (not including) the body's, plus the body's
// scale. While none of them changes, the snapshot cannot change either, so the per-step check
// compares these instead of recomputing it.
struct PartInputs {
  struct Link {
    const Transform* transform = nullptr;
    Vector3 position{0.0f};
    Quaternion rotation{1, 0, 0, 0};
    Vector3 scale{1.0f};
  };
  bool valid = false;  // false: unknown, compare the computed snapshot
  bool trigger = false;
  const Collider* collider = nullptr;
  Vector3 center{0.0f};
  Vector3 size{0.0f};
  float radius = 0.0f;
  float height = 0.0f;
  float friction = 0.0f;
  float bounciness = 0.0f;
  Vector3 bodyScale{1.0f};
  std::vector<Link> chain;
};

// What one collider's part of a body was built from; a difference means the part must be rebuilt.
// What the per-step check reads comes first, so that it reads two cache lines of it.
struct alignas(64) PartSnapshot {
  PartInputs inputs;  // what the values below were last found to follow from
  int kind = 0;       // 1 box, 2 sphere, 3 cylinder, 4 hull
  bool pointsComparable = false;    // no point is NaN: equal bytes mean equal points
  std::uint64_t pointsVersion = 0;  // the hull's PointsVersion when its points were last found equal to these
  Vector3 center{0.0f};
  Vector3 size{0.0f};
  float radius = 0.0f;
  float height = 0.0f;
  std::shared_ptr<const std::vector<Vector3>> points;  // a hull's (shared with others of the same bytes)
  Vector3 position{0.0f};           // the collider object's origin in body space
  Quaternion rotation{1, 0, 0, 0};  // its rotation in body space
  Vector3 scale{1.0f};              // its scale relative to the body's axes
  bool trigger = false;
  float friction = 0.0f;
  float bounciness = 0.0f;
};

// The fields every step reads or writes come first, on a cache line boundary, so that a step reads
// three lines of a body rather than parts of five.
struct alignas(64) PhysicsBody {
  int id = 0;
  bool dirty = true;
  bool trigger = false;
  bool kinematic = false;
  bool moved = false;              // a kinematic move ran this step
  Rigidbody* rigidbody = nullptr;  // null: a static body of one collider
  GameObject* owner = nullptr;     // the Rigidbody's object, or the static collider's
  std::unique_ptr<btRigidBody> object;
  std::vector<Collider*> colliders;
  std::vector<PartSnapshot> built;  // parallel to colliders once built
  // Rigid-body fields as last applied.
  float mass = -1.0f, drag = -1.0f, angularDrag = -1.0f;
  bool useGravity = true;
  RigidbodyConstraints constraints = RigidbodyConstraints::None;
  Vector3 syncedPosition{0.0f};  // the owner's transform as the world last left it
  Quaternion syncedRotation{1, 0, 0, 0};
  Vector3 centerOfMass{0.0f};  // from the object's origin, in body axes
  Vector3 velocityBeforeStep{0.0f};

  bool inWorld = false;
  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  std::unique_ptr<btCollisionShape> root;  // compound of the parts, or empty
  std::vector<int> childColliders;         // compound child index → index into colliders
  Vector3 inertiaPerKg{0.1f};

  bool dynamic() const { return rigidbody && !kinematic; }

  Collider* ColliderOfChild(int child) const {
    if (child >= 0 && child < static_cast<int>(childColliders.size())) return colliders[childColliders[child]];
    return colliders.empty() ? nullptr : colliders.front();
  }
  Vector3 ObjectPosition() const {
    const btTransform& t = object->getWorldTransform();
    return FromBt(t.getOrigin()) - FromBt(t.getRotation()) * centerOfMass;
  }
  Quaternion ObjectRotation() const { return FromBt(object->getWorldTransform().getRotation()); }
  // Both of the above, with the basis turned into a rotation once.
  void ObjectPose(Vector3& position, Quaternion& rotation) const {
    const btTransform& t = object->getWorldTransform();
    const btQuaternion r = t.getRotation();
    position = FromBt(t.getOrigin()) - FromBt(r) * centerOfMass;
    rotation = FromBt(r);
  }
  btTransform BodyTransform(const Vector3& objectPosition, const Quaternion& objectRotation) const {
    return btTransform(ToBt(objectRotation), ToBt(objectPosition + objectRotation * centerOfMass));
  }
};

}  // namespace Engine::Internal
