#include "bench/game/BareBulletMirror.hpp"

#include <LinearMath/btConvexHullComputer.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Scene.hpp"
#include "engine/core/Time.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/ConvexHullCollider.hpp"
#include "engine/physics/CylinderCollider.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/physics/SphereCollider.hpp"

namespace Bench {

namespace {
using Engine::Vector3;

btVector3 Bt(const Vector3& v) { return {v.x, v.y, v.z}; }
btQuaternion Bt(const Engine::Quaternion& q) { return {q.x, q.y, q.z, q.w}; }

// The engine's sleeping thresholds, so both worlds put the same bodies to rest.
constexpr float SleepLinear = 0.5f, SleepAngular = 0.6f;

float Damping(float drag, float dt) {
  return drag <= 0.0f ? 0.0f : std::clamp(1.0f - std::pow(1.0f + drag * dt, -1.0f / dt), 0.0f, 1.0f);
}

// The collider's shape in its own axes, and its centre in its object's local space.
std::unique_ptr<btCollisionShape> ShapeOf(const Engine::Collider& collider, Vector3& center) {
  const Vector3 s = glm::abs(collider.transform().LossyScale());
  if (const auto* box = dynamic_cast<const Engine::BoxCollider*>(&collider)) {
    center = box->center;
    return std::make_unique<btBoxShape>(Bt(glm::abs(box->size) * s * 0.5f));
  }
  if (const auto* sphere = dynamic_cast<const Engine::SphereCollider*>(&collider)) {
    center = sphere->center;
    return std::make_unique<btSphereShape>(sphere->radius * std::max({s.x, s.y, s.z}));
  }
  if (const auto* cylinder = dynamic_cast<const Engine::CylinderCollider*>(&collider)) {
    center = cylinder->center;
    const float r = cylinder->radius * std::max(s.x, s.z);
    return std::make_unique<btCylinderShape>(btVector3(r, cylinder->height * 0.5f * s.y, r));
  }
  if (const auto* hull = dynamic_cast<const Engine::ConvexHullCollider*>(&collider)) {
    center = Vector3(0.0f);
    if (hull->Points().empty()) return nullptr;
    // The shape the engine hands Bullet, as a hand-written loop would make it too: the points' hull
    // shrunk by the collision margin, the margin putting the surface back on the points (a flat set
    // keeps every point and is thickened by the margin). Every point of the mesh would make each
    // support query scan vertices the hull does not have.
    constexpr float Margin = 0.04f;
    std::vector<float> coords;
    for (const Vector3& p : hull->Points())
      for (float c : {p.x * s.x, p.y * s.y, p.z * s.z}) coords.push_back(c);
    auto shape = std::make_unique<btConvexHullShape>();
    btConvexHullComputer computer;
    const btScalar shrunk =
        computer.compute(coords.data(), 3 * sizeof(float), static_cast<int>(hull->Points().size()), Margin, 0.5f);
    if (shrunk >= 0.0f && computer.vertices.size() >= 4) {
      for (int i = 0; i < computer.vertices.size(); ++i) shape->addPoint(computer.vertices[i], false);
      shape->setMargin(std::max(shrunk, 0.0f));
    } else {
      for (const Vector3& p : hull->Points()) shape->addPoint(Bt(p * s), false);
      shape->setMargin(Margin);
    }
    shape->recalcLocalAabb();
    return shape;
  }
  return nullptr;
}
}  // namespace

BareBulletMirror::BareBulletMirror(const Engine::Scene& scene, Shapes shapes) {
  const auto* engineWorld = Engine::PhysicsWorld::Of(scene);
  world_.setGravity(Bt(engineWorld ? engineWorld->Gravity() : Vector3(0.0f, -9.81f, 0.0f)));
  const float dt = Engine::Time::FixedDeltaTime();
  for (Engine::Collider* collider : scene.FindObjectsOfType<Engine::Collider>()) {
    if (!collider->Enabled()) continue;
    Vector3 center(0.0f);
    auto shape = ShapeOf(*collider, center);
    if (!shape) continue;
    const Engine::Rigidbody* rb = collider->AttachedRigidbody();
    const bool dynamic = rb && !rb->isKinematic;
    const float mass = dynamic ? std::max(rb->mass, 1e-4f) : 0.0f;
    btVector3 inertia(0, 0, 0);
    if (dynamic) shape->calculateLocalInertia(mass, inertia);
    const Engine::Transform& t = collider->transform();
    const Engine::Quaternion rotation = t.Rotation();
    const btTransform pose(Bt(rotation), Bt(t.Position() + rotation * (center * t.LossyScale())));

    Body b;
    btCollisionShape* simulated = shape.get();
    if (shapes == Shapes::Compound) {
      b.compound = std::make_unique<btCompoundShape>(false, 1);
      b.compound->addChildShape(btTransform::getIdentity(), shape.get());
      simulated = b.compound.get();
    }
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, simulated, inertia);
    info.m_startWorldTransform = pose;
    info.m_friction = collider->friction;
    info.m_restitution = collider->bounciness;
    b.body = std::make_unique<btRigidBody>(info);
    b.shape = std::move(shape);
    btRigidBody& body = *b.body;
    int flags = body.getCollisionFlags();
    if (collider->IsTrigger()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    if (rb && rb->isKinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    body.setCollisionFlags(flags);
    body.setSleepingThresholds(SleepLinear, SleepAngular);
    if (rb) {
      body.setDamping(Damping(rb->drag, dt), Damping(rb->angularDrag, dt));
      if (dynamic) {
        body.setLinearVelocity(Bt(rb->Velocity()));
        body.setAngularVelocity(Bt(rb->AngularVelocity()));
        if (!rb->useGravity) body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
      } else {
        body.setActivationState(DISABLE_DEACTIVATION);
      }
    }
    world_.addRigidBody(&body);
    if (dynamic && rb->IsSleeping()) body.setActivationState(ISLAND_SLEEPING);
    b.pose = pose;
    b.velocity = body.getLinearVelocity();
    b.spin = body.getAngularVelocity();
    b.activation = body.getActivationState();
    bodies_.push_back(std::move(b));
  }
}

BareBulletMirror::~BareBulletMirror() {
  for (Body& b : bodies_) world_.removeRigidBody(b.body.get());
}

void BareBulletMirror::Restore() {
  for (Body& b : bodies_) {
    btRigidBody& body = *b.body;
    body.setWorldTransform(b.pose);
    body.setInterpolationWorldTransform(b.pose);
    body.setLinearVelocity(b.velocity);
    body.setAngularVelocity(b.spin);
    body.clearForces();
    body.forceActivationState(b.activation);
    body.setDeactivationTime(0.0f);
  }
}

void BareBulletMirror::Step() {
  const float dt = Engine::Time::FixedDeltaTime();
  world_.stepSimulation(dt, 0, dt);
}

int BareBulletMirror::DynamicCount() const {
  return static_cast<int>(std::count_if(bodies_.begin(), bodies_.end(),
                                        [](const Body& b) { return !b.body->isStaticOrKinematicObject(); }));
}

}  // namespace Bench
