#pragma once
#include <memory>

#include "engine/core/SceneSystem.hpp"
#include "engine/math/Math.hpp"
#include "engine/physics/RaycastHit.hpp"

namespace Engine {

class Collider;
class Rigidbody;
class Scene;

// The scene's rigid-body simulation: add it with scene.AddSystem<PhysicsWorld>() (before or after
// the objects; colliders and rigid bodies that existed before are adopted on the next frame).
//
// Each fixed step (after the FixedUpdate hooks): transforms moved by code are pushed into the
// simulation (static and kinematic bodies follow their transform; a dynamic body whose transform
// was set since the last step is teleported there, keeping its velocity); pending kinematic moves
// are applied; exactly one simulation step runs; dynamic bodies' poses are written back to their
// transforms; then contact and trigger enters are delivered.
//
// Enters: a pair of bodies counts as touching while a contact point lies within 0.02 of both
// surfaces. On the first step a pair touches, both bodies' objects hear OnCollisionEnter (with the
// contact points, normals from the other body towards the listener, and relativeVelocity = the
// listener's velocity minus the other's just before the step) or, if either body is a trigger,
// OnTriggerEnter(the other's collider). Objects whose collider sits on a child of the Rigidbody's
// object hear it on the Rigidbody's object and on the collider's object. Resting pairs do not
// re-enter; separating and touching again does. At least one of the pair must be a dynamic body (or
// a trigger with a rigid body involved). An object destroyed during the frame stays in the
// simulation, and keeps hearing contacts, until it is freed at the end of the frame.
//
// Same scene, same inputs, same binary → bit-identical results.
class PhysicsWorld : public SceneSystem {
 public:
  static constexpr float ContactDistance = 0.02f;

  PhysicsWorld();
  ~PhysicsWorld() override;

  // The world of a scene, or null.
  static PhysicsWorld* Of(const Scene& scene);
  // The world of Scene::Active(), or null.
  static PhysicsWorld* Current();

  Vector3 Gravity() const;  // (0, -9.81, 0) unless set
  void SetGravity(const Vector3& gravity);

  // The closest collider the ray meets within maxDistance. Triggers are skipped unless hitTriggers.
  // Sees poses as of the last step, plus whatever code moved since.
  bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit, bool hitTriggers = false);

  // Bodies currently in the simulation (one per Rigidbody, one per static collider).
  int BodyCount() const;

  void BeginFrame(Scene& scene) override;
  void FixedStep(Scene& scene, float stepSeconds) override;
  void OnObjectDestroying(GameObject& object) override;
  void OnSceneCleared(Scene& scene) override;

  struct Impl;

 private:
  friend class Collider;
  friend class Rigidbody;
  void Add(Collider& collider);
  void Remove(Collider& collider);
  void Changed(Collider& collider);
  void Add(Rigidbody& body);
  void Remove(Rigidbody& body);
  // Brings one rigid body's simulation state up to date with its fields and transform (before an
  // operation on it reads or changes velocities).
  void Prepare(Rigidbody& body);
  std::unique_ptr<Impl> impl_;
};

}  // namespace Engine
