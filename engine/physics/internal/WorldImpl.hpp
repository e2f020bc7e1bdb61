#pragma once
// Engine-internal: the state behind PhysicsWorld.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/internal/PhysicsBody.hpp"

namespace Engine::Internal {

// Which body pairs the broad phase keeps: at least one dynamic body, or a trigger with a rigid body
// involved. Static-static, static-kinematic and kinematic-kinematic solids never meet.
struct PairFilter : btOverlapFilterCallback {
  bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override;
};

// A part's snapshot, and whether a collider still matches the one its part was built from (checked
// every step, so it copies nothing).
PartSnapshot TakeSnapshot(const Collider& collider, const PhysicsBody& body);
bool StillMatches(const Collider& collider, const PhysicsBody& body, const PartSnapshot& built);
// Replaces body.shapes / body.root / body.centerOfMass / body.inertiaPerKg from body.built.
void BuildShapes(PhysicsBody& body);

}  // namespace Engine::Internal

namespace Engine {

struct PhysicsWorld::Impl {
  explicit Impl(PhysicsWorld& owner);
  ~Impl();

  PhysicsWorld& owner;
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
  Internal::PairFilter filter;
  Vector3 gravity{0.0f, -9.81f, 0.0f};
  float stepSeconds = 0.02f;

  std::vector<std::unique_ptr<Internal::PhysicsBody>> bodies;  // creation order
  std::vector<Collider*> colliders;                            // registration order
  std::vector<Rigidbody*> rigidbodies;
  int nextBodyId = 1;
  bool structureDirty = false;
  bool adopted = false;
  bool posesPushed = false;
  // Pairs touching after the last step: (lower id, higher id) → trigger pair.
  std::unordered_map<std::uint64_t, bool> touching;

  void Adopt(Scene& scene);
  void SyncStructure();
  void SyncAll();
  void Detach(Collider& collider);
  void Attach(Collider& collider, Internal::PhysicsBody& body);
  Internal::PhysicsBody& NewBody(Rigidbody* rigidbody, GameObject& ownerObject);
  Internal::PhysicsBody& BodyOf(Rigidbody& rigidbody);
  void DestroyBody(Internal::PhysicsBody& body);
  void Rebuild(Internal::PhysicsBody& body);
  void AddToWorld(Internal::PhysicsBody& body);
  void RemoveFromWorld(Internal::PhysicsBody& body);
  void ApplyParameters(Internal::PhysicsBody& body);
  void SyncPose(Internal::PhysicsBody& body);
  void WriteBack();
  void DeliverEnters();
};

}  // namespace Engine
