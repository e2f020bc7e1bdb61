#pragma once
// Engine-internal: the state behind PhysicsWorld.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Collision.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/internal/PhysicsBody.hpp"

namespace Engine::Internal {

// Which body pairs the broad phase keeps: at least one dynamic body, or a trigger with a rigid body
// involved. Static-static, static-kinematic and kinematic-kinematic solids never meet.
struct PairFilter : btOverlapFilterCallback {
  bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override;
};

class ParentPoses;

// A part's snapshot, and whether a collider still matches the one its part was built from (checked
// every step, so it copies nothing while the collider's inputs stay as they were; when they changed
// but the part did not, it remembers the new inputs).
PartSnapshot TakeSnapshot(const Collider& collider, const PhysicsBody& body);
bool StillMatches(const Collider& collider, const PhysicsBody& body, PartSnapshot& built, ParentPoses& poses);
// Replaces body.shapes / body.root / body.centerOfMass / body.inertiaPerKg from body.built.
void BuildShapes(PhysicsBody& body);

}  // namespace Engine::Internal

namespace Engine::Internal {

// World poses of transforms under one parent, worked out as Transform does (so bit for bit the
// same) but with the parent's matrix, its inverse and its rotation computed once for all the bodies
// that share it (a table's items do) instead of once per body and call.
class ParentPoses {
 public:
  Vector3 Position(const Transform& t);
  Quaternion Rotation(const Transform& t);
  Vector3 LossyScale(const Transform& t);
  void SetPosition(Transform& t, const Vector3& world);
  void SetRotation(Transform& t, const Quaternion& world);
  // After `t` was written: forgets the parent if `t` is it or one of its ancestors.
  void Written(const Transform& t);

 private:
  const Transform& Of(const Transform& parent);
  const Transform* parent_ = nullptr;
  Matrix4 toWorld_{1.0f};
  bool haveToLocal_ = false;
  Matrix4 toLocal_{1.0f};
  Quaternion rotation_{1, 0, 0, 0};
  bool haveScale_ = false;
  Vector3 scale_{1.0f};
};

}  // namespace Engine::Internal

namespace Engine {

struct PhysicsWorld::Impl {
  explicit Impl(PhysicsWorld& owner);
  ~Impl();

  // Room for this many contact manifolds and pair algorithms before Bullet allocates more one by
  // one: a busy table holds about 60 and 180 of them. Bullet's default of 4096 each costs a fresh
  // 4 MB to set up with every world (one per scene, so one per simulated run).
  static constexpr int PooledPairs = 1024;
  static btDefaultCollisionConstructionInfo PoolSizes() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = PooledPairs;
    info.m_defaultMaxCollisionAlgorithmPoolSize = PooledPairs;
    return info;
  }

  PhysicsWorld& owner;
  btDefaultCollisionConfiguration configuration{PoolSizes()};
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
  std::uint64_t structureHierarchy = 0;  // Transform::HierarchyVersion() at the last structure pass; 0: none
  bool adopted = false;
  bool posesPushed = false;
  // Pairs touching after the last step, by key ((lower id << 32) | higher id), with whether a trigger
  // pair; and the pairs touching in the step being delivered, in manifold order (both kept between
  // steps for their capacity). Flat, so a step's look-ups and its turnover walk one array.
  struct Touch {
    std::uint64_t key = 0;
    bool trigger = false;
  };
  std::vector<Touch> touching;
  std::vector<Touch> touchingNow;
  // The pairs entering in the step being delivered (kept between steps for its capacity).
  struct PendingEnter {
    std::uint64_t key = 0;
    bool trigger = false;
    Internal::PhysicsBody* a = nullptr;  // lower id
    Internal::PhysicsBody* b = nullptr;
    int childA = -1, childB = -1;      // compound children of the first close point
    std::vector<ContactPoint> points;  // as seen by a: normals from b towards a
  };
  std::vector<PendingEnter> entering;

  void Adopt(Scene& scene);
  void SyncStructure();
  // Before a step (not before a query) it also notes each body's velocity going into the step.
  void SyncAll(bool beforeStep);
  void Detach(Collider& collider);
  void Attach(Collider& collider, Internal::PhysicsBody& body);
  Internal::PhysicsBody& NewBody(Rigidbody* rigidbody, GameObject& ownerObject);
  Internal::PhysicsBody& BodyOf(Rigidbody& rigidbody);
  void DestroyBody(Internal::PhysicsBody& body);
  void Rebuild(Internal::PhysicsBody& body);
  void AddToWorld(Internal::PhysicsBody& body);
  void RemoveFromWorld(Internal::PhysicsBody& body);
  void ApplyParameters(Internal::PhysicsBody& body);
  void SyncPose(Internal::PhysicsBody& body, Internal::ParentPoses& poses);
  void WriteBack();
  void DeliverEnters();
};

}  // namespace Engine
