#include "engine/physics/PhysicsWorld.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/physics/internal/WorldImpl.hpp"

namespace Engine {

using Internal::FromBt;
using Internal::PhysicsBody;
using Internal::ToBt;

namespace {
// Bodies that stay this still for two seconds fall asleep. Lower values keep settled heaps of flat
// hulls jittering awake for many seconds; Bullet's own (0.8, 1.0) freeze slow rolls sooner.
constexpr float SleepLinear = 0.5f;
constexpr float SleepAngular = 0.6f;
constexpr float MinMass = 1e-4f;

// Asks for the cache lines of `object` (up to three) ahead of their use; changes nothing else.
template <class T>
void Prefetch(const T& object) {
  const char* at = reinterpret_cast<const char*>(&object);
  for (size_t offset = 0; offset < sizeof(T) && offset < 192; offset += 64) __builtin_prefetch(at + offset);
}
template <class T>
void Prefetch(const T* object) {
  if (object) Prefetch(*object);
}

std::uint64_t PairKey(int a, int b) {
  const auto lo = static_cast<std::uint32_t>(std::min(a, b)), hi = static_cast<std::uint32_t>(std::max(a, b));
  return (static_cast<std::uint64_t>(lo) << 32) | hi;
}

// Bullet damps by (1 − d)^dt per step; pick d so a step multiplies velocity by 1 / (1 + drag · dt).
float BulletDamping(float drag, float dt) {
  if (drag <= 0.0f || dt <= 0.0f) return 0.0f;
  return Math::Clamp01(1.0f - std::pow(1.0f + drag * dt, -1.0f / dt));
}

Vector3 Factors(RigidbodyConstraints c, RigidbodyConstraints x, RigidbodyConstraints y, RigidbodyConstraints z) {
  return {HasConstraint(c, x) ? 0.0f : 1.0f, HasConstraint(c, y) ? 0.0f : 1.0f, HasConstraint(c, z) ? 0.0f : 1.0f};
}
}  // namespace

// ---- parent poses ---------------------------------------------------------------------------

namespace Internal {

const Transform& ParentPoses::Of(const Transform& parent) {
  if (parent_ != &parent) {
    parent_ = &parent;
    toWorld_ = parent.LocalToWorldMatrix();
    rotation_ = parent.Rotation();
    haveToLocal_ = false;
    haveScale_ = false;
  }
  return parent;
}

Vector3 ParentPoses::Position(const Transform& t) {
  const Transform* parent = t.Parent();
  if (!parent) return t.LocalPosition();
  Of(*parent);
  return Vector3(toWorld_ * Vector4(t.LocalPosition(), 1.0f));
}

Vector3 ParentPoses::LossyScale(const Transform& t) {
  const Transform* parent = t.Parent();
  if (!parent) return t.localScale;
  Of(*parent);
  if (!haveScale_) {
    scale_ = parent->LossyScale();
    haveScale_ = true;
  }
  return scale_ * t.localScale;
}

Quaternion ParentPoses::Rotation(const Transform& t) {
  const Transform* parent = t.Parent();
  if (!parent) return t.localRotation;
  Of(*parent);
  return rotation_ * t.localRotation;
}

void ParentPoses::SetPosition(Transform& t, const Vector3& world) {
  const Transform* parent = t.Parent();
  if (!parent) {
    t.SetLocalPosition(world);
    return;
  }
  Of(*parent);
  if (!haveToLocal_) {
    toLocal_ = glm::inverse(toWorld_);
    haveToLocal_ = true;
  }
  t.SetLocalPosition(Vector3(toLocal_ * Vector4(world, 1.0f)));
}

void ParentPoses::SetRotation(Transform& t, const Quaternion& world) {
  const Transform* parent = t.Parent();
  if (!parent) {
    t.localRotation = world;
    return;
  }
  Of(*parent);
  t.localRotation = glm::normalize(glm::inverse(rotation_) * world);
}

void ParentPoses::Written(const Transform& t) {
  if (!parent_ || t.Children().empty()) return;
  for (const Transform* p = parent_; p; p = p->Parent())
    if (p == &t) {
      parent_ = nullptr;
      return;
    }
}

}  // namespace Internal

// ---- Impl: bodies ---------------------------------------------------------------------------

PhysicsWorld::Impl::Impl(PhysicsWorld& o) : owner(o) {
  world.setGravity(ToBt(gravity));
  world.getPairCache()->setOverlapFilterCallback(&filter);
}

PhysicsWorld::Impl::~Impl() {
  for (Collider* c : colliders) {
    c->world_ = nullptr;
    c->body_ = nullptr;
  }
  for (Rigidbody* r : rigidbodies) {
    r->world_ = nullptr;
    r->body_ = nullptr;
  }
  for (auto& b : bodies) RemoveFromWorld(*b);
  bodies.clear();
}

PhysicsBody& PhysicsWorld::Impl::NewBody(Rigidbody* rigidbody, GameObject& ownerObject) {
  auto body = std::make_unique<PhysicsBody>();
  body->id = nextBodyId++;
  body->rigidbody = rigidbody;
  body->owner = &ownerObject;
  body->kinematic = rigidbody && rigidbody->isKinematic;
  bodies.push_back(std::move(body));
  return *bodies.back();
}

PhysicsBody& PhysicsWorld::Impl::BodyOf(Rigidbody& rb) {
  if (!rb.body_) rb.body_ = &NewBody(&rb, rb.gameObject());
  return *rb.body_;
}

void PhysicsWorld::Impl::Attach(Collider& c, PhysicsBody& body) {
  body.colliders.push_back(&c);
  body.dirty = true;
  c.body_ = &body;
}

void PhysicsWorld::Impl::Detach(Collider& c) {
  PhysicsBody* body = c.body_;
  if (!body) return;
  c.body_ = nullptr;
  body->colliders.erase(std::remove(body->colliders.begin(), body->colliders.end(), &c), body->colliders.end());
  body->dirty = true;
  if (!body->rigidbody && body->colliders.empty()) DestroyBody(*body);
}

void PhysicsWorld::Impl::DestroyBody(PhysicsBody& body) {
  RemoveFromWorld(body);
  for (Collider* c : body.colliders)
    if (c->body_ == &body) c->body_ = nullptr;
  if (body.rigidbody && body.rigidbody->body_ == &body) body.rigidbody->body_ = nullptr;
  std::erase_if(touching, [&](const Touch& t) {
    const auto lo = static_cast<int>(t.key >> 32), hi = static_cast<int>(t.key & 0xffffffffu);
    return lo == body.id || hi == body.id;
  });
  bodies.erase(std::find_if(bodies.begin(), bodies.end(), [&](const auto& p) { return p.get() == &body; }));
}

void PhysicsWorld::Impl::AddToWorld(PhysicsBody& body) {
  if (body.inWorld || !body.object) return;
  world.addRigidBody(body.object.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
  body.inWorld = true;
}

void PhysicsWorld::Impl::RemoveFromWorld(PhysicsBody& body) {
  if (!body.inWorld) return;
  world.removeRigidBody(body.object.get());
  body.inWorld = false;
}

void PhysicsWorld::Impl::Rebuild(PhysicsBody& body) {
  RemoveFromWorld(body);
  body.built.clear();
  for (Collider* c : body.colliders) body.built.push_back(Internal::TakeSnapshot(*c, body));
  // The old shapes must outlive the object's reference to them until it points at the new ones.
  auto oldShapes = std::move(body.shapes);
  auto oldRoot = std::move(body.root);
  Internal::BuildShapes(body);
  body.trigger = !body.colliders.empty() &&
                 std::all_of(body.colliders.begin(), body.colliders.end(), [](Collider* c) { return c->IsTrigger(); });

  const Vector3 position = body.owner->transform().Position();
  const Quaternion rotation = body.owner->transform().Rotation();
  const btTransform pose = body.BodyTransform(position, rotation);
  if (!body.object) {
    btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, body.root.get());
    body.object = std::make_unique<btRigidBody>(info);
    body.object->setUserPointer(&body);
    body.object->setFlags(body.object->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    body.object->setSleepingThresholds(SleepLinear, SleepAngular);
    if (body.rigidbody) {
      body.object->setLinearVelocity(ToBt(body.rigidbody->velocity_));
      body.object->setAngularVelocity(ToBt(body.rigidbody->angularVelocity_));
    }
    body.mass = -1.0f;  // parameters not applied yet
  } else {
    body.object->setCollisionShape(body.root.get());
  }
  body.object->setWorldTransform(pose);
  body.object->setInterpolationWorldTransform(pose);
  body.syncedPosition = position;
  body.syncedRotation = rotation;
  const Collider* first = body.colliders.empty() ? nullptr : body.colliders.front();
  body.object->setFriction(first ? first->friction : 0.6f);
  body.object->setRestitution(first ? first->bounciness : 0.0f);
  int flags = body.object->getCollisionFlags();
  flags = body.trigger ? (flags | btCollisionObject::CF_NO_CONTACT_RESPONSE)
                       : (flags & ~btCollisionObject::CF_NO_CONTACT_RESPONSE);
  body.object->setCollisionFlags(flags);
  body.dirty = false;
  if (body.rigidbody) {
    body.mass = -1.0f;  // inertia changed with the shape: re-apply
    ApplyParameters(body);
  }
  AddToWorld(body);
  body.object->activate(true);
}

void PhysicsWorld::Impl::ApplyParameters(PhysicsBody& body) {
  Rigidbody* rb = body.rigidbody;
  if (!rb || !body.object) return;
  btRigidBody& o = *body.object;
  const bool fresh = body.mass < 0.0f;
  const float mass = std::max(rb->EffectiveMass(), MinMass);
  const bool kinematic = rb->isKinematic;
  const bool switched = kinematic != body.kinematic;
  if (switched || mass != body.mass) {
    const bool wasInWorld = body.inWorld;
    // Re-entering the broad phase lets the pair filter judge the body's pairs afresh.
    if (switched) RemoveFromWorld(body);
    body.kinematic = kinematic;
    body.mass = mass;
    int flags = o.getCollisionFlags();
    if (kinematic) {
      o.setMassProps(0.0f, btVector3(0, 0, 0));
      // Kinematic, not static: the world must still derive its velocity from its moves.
      flags = (flags | btCollisionObject::CF_KINEMATIC_OBJECT) & ~btCollisionObject::CF_STATIC_OBJECT;
      o.setCollisionFlags(flags);
      o.forceActivationState(DISABLE_DEACTIVATION);
    } else {
      o.setCollisionFlags(flags & ~btCollisionObject::CF_KINEMATIC_OBJECT);
      o.setMassProps(mass, ToBt(body.inertiaPerKg * mass));
      o.updateInertiaTensor();
      if (switched) {
        o.forceActivationState(ACTIVE_TAG);
        o.setDeactivationTime(0.0f);
      }
    }
    if (switched) {
      o.setLinearVelocity(btVector3(0, 0, 0));
      o.setAngularVelocity(btVector3(0, 0, 0));
      o.clearForces();
      if (wasInWorld) AddToWorld(body);
    }
    body.useGravity = !rb->useGravity;  // force the gravity below
  }
  if (rb->drag != body.drag || rb->angularDrag != body.angularDrag) {
    body.drag = rb->drag;
    body.angularDrag = rb->angularDrag;
    o.setDamping(BulletDamping(rb->drag, stepSeconds), BulletDamping(rb->angularDrag, stepSeconds));
  }
  if (rb->useGravity != body.useGravity) {
    body.useGravity = rb->useGravity;
    o.setGravity(rb->useGravity && !kinematic ? ToBt(gravity) : btVector3(0, 0, 0));
  }
  if (rb->constraints != body.constraints || switched || fresh) {
    body.constraints = rb->constraints;
    using C = RigidbodyConstraints;
    o.setLinearFactor(ToBt(Factors(rb->constraints, C::FreezePositionX, C::FreezePositionY, C::FreezePositionZ)));
    o.setAngularFactor(ToBt(Factors(rb->constraints, C::FreezeRotationX, C::FreezeRotationY, C::FreezeRotationZ)));
  }
}

void PhysicsWorld::Impl::SyncPose(PhysicsBody& body, Internal::ParentPoses& poses) {
  if (!body.object) return;
  btRigidBody& o = *body.object;
  const Transform& t = body.owner->transform();
  const Vector3 position = poses.Position(t);
  const Quaternion rotation = poses.Rotation(t);
  if (position != body.syncedPosition || rotation != body.syncedRotation) {
    // Moved by code: a teleport (a dynamic body keeps its velocity).
    const btTransform pose = body.BodyTransform(position, rotation);
    o.setWorldTransform(pose);
    o.setInterpolationWorldTransform(pose);
    body.syncedPosition = position;
    body.syncedRotation = rotation;
    if (body.rigidbody) o.activate(true);
    posesPushed = true;
  }
  Rigidbody* rb = body.rigidbody;
  if (rb && (rb->movePosition_ || rb->moveRotation_)) {
    const Vector3 p = rb->movePosition_.value_or(body.ObjectPosition());
    const Quaternion q = rb->moveRotation_.value_or(body.ObjectRotation());
    rb->movePosition_.reset();
    rb->moveRotation_.reset();
    const btTransform pose = body.BodyTransform(p, q);
    o.setWorldTransform(pose);
    // A kinematic body sweeps there during the step (its velocity comes from the old pose); a
    // dynamic one is simply put there.
    if (!body.kinematic) o.setInterpolationWorldTransform(pose);
    o.activate(true);
    body.moved = true;
    posesPushed = true;
  }
}

namespace {
bool SameAncestry(const Collider& c, const std::vector<const Transform*>& known) {
  const Transform* t = &c.transform();
  for (const Transform* k : known) {
    if (t != k) return false;
    t = t->Parent();
  }
  return t == nullptr;
}
}  // namespace

void PhysicsWorld::Impl::SyncStructure() {
  // Components joining or leaving mark the structure dirty; a collider's body can change without
  // that only when its object (or an ancestor) moves to another parent, and no transform has since
  // the last pass while the hierarchy's version stands (after a pass every collider and rigid body
  // has its body).
  const bool changed = structureDirty;
  const std::uint64_t hierarchy = Transform::HierarchyVersion();
  if (!changed && hierarchy == structureHierarchy) return;
  structureDirty = false;
  structureHierarchy = hierarchy;
  for (Collider* c : colliders) {
    if (!changed && c->body_ && SameAncestry(*c, c->ancestry_)) continue;
    Rigidbody* rb = c->AttachedRigidbody();
    if (rb && rb->world_ != &owner) rb = nullptr;
    c->ancestry_.clear();
    for (const Transform* t = &c->transform(); t; t = t->Parent()) c->ancestry_.push_back(t);
    PhysicsBody* body = c->body_;
    if (body && body->rigidbody == rb) continue;
    Detach(*c);
    if (rb) {
      Attach(*c, BodyOf(*rb));
    } else {
      Attach(*c, NewBody(nullptr, c->gameObject()));
    }
  }
  for (Rigidbody* rb : rigidbodies) BodyOf(*rb);
}

void PhysicsWorld::Impl::SyncAll(bool beforeStep) {
  SyncStructure();
  Internal::ParentPoses poses;  // nothing below writes a transform
  const size_t n = bodies.size();
  for (size_t i = 0; i < n; ++i) {
    // What the bodies a few places ahead will read is asked for now, so that their scattered lines
    // (the body, its parts, components and transform) arrive together instead of one after another.
    if (i + 3 < n) Prefetch(*bodies[i + 3]);
    if (i + 2 < n) {
      const PhysicsBody& ahead = *bodies[i + 2];
      Prefetch(ahead.built.data());
      Prefetch(ahead.colliders.data());
      if (ahead.rigidbody) Prefetch(*ahead.rigidbody);
      Prefetch(ahead.owner->transform());
    }
    if (i + 1 < n) {
      const PhysicsBody& next = *bodies[i + 1];
      if (!next.colliders.empty()) Prefetch(*next.colliders.front());
      if (next.object) Prefetch(next.object->getLinearVelocity());
    }
    PhysicsBody& body = *bodies[i];
    if (!body.dirty) {
      for (size_t k = 0; k < body.colliders.size() && !body.dirty; ++k)
        if (!Internal::StillMatches(*body.colliders[k], body, body.built[k], poses)) body.dirty = true;
    }
    if (body.dirty) {
      Rebuild(body);
      posesPushed = true;
    }
    ApplyParameters(body);
    SyncPose(body, poses);
    // What each body brings into the step: nothing done here for the bodies after it touches this one.
    if (beforeStep) body.velocityBeforeStep = body.object ? FromBt(body.object->getLinearVelocity()) : Vector3(0.0f);
  }
}

void PhysicsWorld::Impl::Adopt(Scene& scene) {
  if (adopted) return;
  adopted = true;
  // Components enabled before this world was added to the scene could not find it.
  for (Rigidbody* rb : scene.FindObjectsOfType<Rigidbody>())
    if (rb->IsActiveAndEnabled() && !rb->world_) owner.Add(*rb);
  for (Collider* c : scene.FindObjectsOfType<Collider>())
    if (c->IsActiveAndEnabled() && !c->world_) owner.Add(*c);
}

void PhysicsWorld::Impl::WriteBack() {
  Internal::ParentPoses poses;
  const size_t n = bodies.size();
  for (size_t i = 0; i < n; ++i) {
    if (i + 2 < n) Prefetch(*bodies[i + 2]);
    if (i + 1 < n) {
      const PhysicsBody& next = *bodies[i + 1];
      if (next.object) Prefetch(next.object->getWorldTransform());
      Prefetch(next.owner->transform());
    }
    PhysicsBody& body = *bodies[i];
    const bool moved = body.moved;
    body.moved = false;
    if (!body.object || !(body.dynamic() ? body.object->isActive() : moved)) continue;
    Transform& t = body.owner->transform();
    Vector3 position;
    Quaternion rotation;
    body.ObjectPose(position, rotation);
    poses.SetPosition(t, position);
    poses.SetRotation(t, rotation);
    poses.Written(t);
    // Compare against what the transform reads back, so the next step sees no code move.
    body.syncedPosition = poses.Position(t);
    body.syncedRotation = poses.Rotation(t);
  }
}

// ---- contacts -------------------------------------------------------------------------------

namespace {

void Deliver(GameObject* bodyObject, GameObject* colliderObject, const auto& send) {
  send(*bodyObject);
  if (colliderObject && colliderObject != bodyObject) send(*colliderObject);
}

}  // namespace

void PhysicsWorld::Impl::DeliverEnters() {
  // Pass 1: every pair touching now, in the order its first close point comes; the ones that were not
  // touching (or touched with the other trigger flag) after the last step are this step's enters.
  // Resting pairs are only noted as touching: no points are gathered and nothing is allocated for them.
  touchingNow.clear();
  entering.clear();
  const int manifolds = dispatcher.getNumManifolds();
  for (int m = 0; m < manifolds; ++m) {
    btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
    auto* body0 = static_cast<PhysicsBody*>(manifold->getBody0()->getUserPointer());
    auto* body1 = static_cast<PhysicsBody*>(manifold->getBody1()->getUserPointer());
    if (!body0 || !body1) continue;
    const int count = manifold->getNumContacts();
    int first = 0;
    while (first < count && manifold->getContactPoint(first).getDistance() > ContactDistance) ++first;
    if (first == count) continue;
    const std::uint64_t key = PairKey(body0->id, body1->id);
    const bool trigger = body0->trigger || body1->trigger;  // the same for every manifold of the pair
    touchingNow.push_back({key, trigger});
    const auto was = std::lower_bound(touching.begin(), touching.end(), key,
                                      [](const Touch& t, std::uint64_t k) { return t.key < k; });
    if (was != touching.end() && was->key == key && was->trigger == trigger) continue;
    if (std::any_of(entering.begin(), entering.end(), [&](const PendingEnter& p) { return p.key == key; }))
      continue;  // entered through an earlier manifold of this step
    const bool swap = body1->id < body0->id;
    const btManifoldPoint& pt = manifold->getContactPoint(first);
    PendingEnter e;
    e.key = key;
    e.trigger = trigger;
    e.a = swap ? body1 : body0;
    e.b = swap ? body0 : body1;
    e.childA = swap ? pt.m_index1 : pt.m_index0;
    e.childB = swap ? pt.m_index0 : pt.m_index1;
    entering.push_back(e);
  }
  std::sort(touchingNow.begin(), touchingNow.end(), [](const Touch& x, const Touch& y) { return x.key < y.key; });
  touchingNow.erase(std::unique(touchingNow.begin(), touchingNow.end(),
                                [](const Touch& x, const Touch& y) { return x.key == y.key; }),
                    touchingNow.end());
  touching.swap(touchingNow);
  if (entering.empty()) return;

  // Pass 2, for the entering pairs only: their close points in manifold order, as seen by the pair's
  // lower-id body (normals from the other body towards it).
  for (PendingEnter& e : entering) e.points.clear();
  for (int m = 0; m < manifolds; ++m) {
    btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
    auto* body0 = static_cast<PhysicsBody*>(manifold->getBody0()->getUserPointer());
    auto* body1 = static_cast<PhysicsBody*>(manifold->getBody1()->getUserPointer());
    if (!body0 || !body1) continue;
    const std::uint64_t key = PairKey(body0->id, body1->id);
    auto e = std::find_if(entering.begin(), entering.end(), [&](const PendingEnter& p) { return p.key == key; });
    if (e == entering.end()) continue;
    const bool swap = body1->id < body0->id;
    for (int i = 0; i < manifold->getNumContacts(); ++i) {
      const btManifoldPoint& pt = manifold->getContactPoint(i);
      if (pt.getDistance() > ContactDistance) continue;
      // m_normalWorldOnB points from body1 towards body0.
      const Vector3 n = FromBt(pt.m_normalWorldOnB);
      const Vector3 at = (FromBt(pt.getPositionWorldOnA()) + FromBt(pt.getPositionWorldOnB())) * 0.5f;
      e->points.push_back({at, swap ? -n : n, pt.getDistance()});
    }
  }

  // Resolve everything before the first handler runs: handlers may move, rebuild or remove bodies.
  struct Resolved {
    bool trigger;
    Collider* colliderA;
    Collider* colliderB;
    Rigidbody* rigidbodyA;
    Rigidbody* rigidbodyB;
    GameObject* objectA;
    GameObject* objectB;
    Vector3 velocityA, velocityB;
    std::vector<ContactPoint> points;
  };
  std::vector<Resolved> resolved;
  resolved.reserve(entering.size());
  for (PendingEnter& e : entering) {
    Collider* ca = e.a->ColliderOfChild(e.childA);
    Collider* cb = e.b->ColliderOfChild(e.childB);
    if (!ca || !cb) continue;
    resolved.push_back({e.trigger, ca, cb, e.a->rigidbody, e.b->rigidbody, e.a->owner, e.b->owner,
                        e.a->velocityBeforeStep, e.b->velocityBeforeStep, std::move(e.points)});
  }
  entering.clear();

  for (Resolved& r : resolved) {
    if (r.trigger) {
      Collider* ca = r.colliderA;
      Collider* cb = r.colliderB;
      Deliver(r.objectA, &ca->gameObject(), [&](GameObject& g) { g.SendTriggerEnter(*cb); });
      Deliver(r.objectB, &cb->gameObject(), [&](GameObject& g) { g.SendTriggerEnter(*ca); });
      continue;
    }
    Collision toA;
    toA.gameObject = r.objectB;
    toA.collider = r.colliderB;
    toA.rigidbody = r.rigidbodyB;
    toA.relativeVelocity = r.velocityA - r.velocityB;
    toA.contacts = r.points;
    Collision toB;
    toB.gameObject = r.objectA;
    toB.collider = r.colliderA;
    toB.rigidbody = r.rigidbodyA;
    toB.relativeVelocity = r.velocityB - r.velocityA;
    toB.contacts = std::move(r.points);
    for (ContactPoint& p : toB.contacts) p.normal = -p.normal;
    Deliver(r.objectA, &r.colliderA->gameObject(), [&](GameObject& g) { g.SendCollisionEnter(toA); });
    Deliver(r.objectB, &r.colliderB->gameObject(), [&](GameObject& g) { g.SendCollisionEnter(toB); });
  }
}

// ---- PhysicsWorld ---------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>(*this)) {}
PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld* PhysicsWorld::Of(const Scene& scene) { return scene.GetSystem<PhysicsWorld>(); }

PhysicsWorld* PhysicsWorld::Current() {
  Scene* scene = Scene::Active();
  return scene ? Of(*scene) : nullptr;
}

Vector3 PhysicsWorld::Gravity() const { return impl_->gravity; }

void PhysicsWorld::SetGravity(const Vector3& gravity) {
  impl_->gravity = gravity;
  impl_->world.setGravity(ToBt(gravity));
  for (auto& b : impl_->bodies) {
    if (!b->rigidbody || !b->object) continue;
    b->useGravity = b->rigidbody->useGravity;
    b->object->setGravity(b->useGravity && !b->kinematic ? ToBt(gravity) : btVector3(0, 0, 0));
    b->object->activate(true);
  }
}

int PhysicsWorld::BodyCount() const { return static_cast<int>(impl_->bodies.size()); }

void PhysicsWorld::BeginFrame(Scene& scene) { impl_->Adopt(scene); }

void PhysicsWorld::FixedStep(Scene& scene, float stepSeconds) {
  Impl& w = *impl_;
  w.Adopt(scene);
  if (stepSeconds != w.stepSeconds) {
    w.stepSeconds = stepSeconds;
    for (auto& b : w.bodies) b->drag = -1.0f;  // damping depends on the step
  }
  w.SyncAll(true);
  w.posesPushed = false;
  w.world.stepSimulation(stepSeconds, 0, stepSeconds);
  w.WriteBack();
  w.DeliverEnters();
}

bool PhysicsWorld::Raycast(const Ray& ray, float maxDistance, RaycastHit& hit, bool hitTriggers) {
  Impl& w = *impl_;
  w.SyncAll(false);
  if (w.posesPushed) {
    w.world.updateAabbs();
    w.posesPushed = false;
  }
  const float length = glm::length(ray.direction);
  if (!(length > 0.0f) || !std::isfinite(length) || !(maxDistance > 0.0f)) return false;
  const float reach = std::min(maxDistance, 1e6f);  // "infinitely far" still needs an end point
  const Vector3 dir = ray.direction / length;
  const btVector3 from = ToBt(ray.origin), to = ToBt(ray.origin + dir * reach);

  struct Callback : btCollisionWorld::ClosestRayResultCallback {
    bool triggers;
    int child = -1;
    Callback(const btVector3& f, const btVector3& t, bool hitTriggersToo)
        : ClosestRayResultCallback(f, t), triggers(hitTriggersToo) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
      if (!ClosestRayResultCallback::needsCollision(proxy)) return false;
      auto* body = static_cast<PhysicsBody*>(static_cast<btCollisionObject*>(proxy->m_clientObject)->getUserPointer());
      if (!body || body->colliders.empty()) return false;
      return triggers || !body->trigger;
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
      child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
      return ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
    }
  } callback(from, to, hitTriggers);
  w.world.rayTest(from, to, callback);
  if (!callback.hasHit()) return false;
  auto* body = static_cast<PhysicsBody*>(callback.m_collisionObject->getUserPointer());
  hit = RaycastHit{};
  hit.point = FromBt(callback.m_hitPointWorld);
  hit.normal = glm::normalize(FromBt(callback.m_hitNormalWorld));
  hit.distance = callback.m_closestHitFraction * reach;
  hit.collider = body->ColliderOfChild(callback.child);
  hit.rigidbody = body->rigidbody;
  hit.gameObject = body->owner;
  return hit.collider != nullptr;
}

void PhysicsWorld::OnObjectDestroying(GameObject& object) {
  // Components normally left in OnDisable; this catches any that never got there.
  Impl& w = *impl_;
  for (Collider* c : std::vector<Collider*>(w.colliders))
    if (&c->gameObject() == &object) Remove(*c);
  for (Rigidbody* r : std::vector<Rigidbody*>(w.rigidbodies))
    if (&r->gameObject() == &object) Remove(*r);
}

void PhysicsWorld::OnSceneCleared(Scene&) { impl_->touching.clear(); }

void PhysicsWorld::Add(Collider& c) {
  if (c.world_ == this) return;
  c.world_ = this;
  impl_->colliders.push_back(&c);
  impl_->structureDirty = true;
}

void PhysicsWorld::Remove(Collider& c) {
  if (c.world_ != this) return;
  impl_->Detach(c);
  auto& list = impl_->colliders;
  list.erase(std::remove(list.begin(), list.end(), &c), list.end());
  c.world_ = nullptr;
  impl_->structureDirty = true;
}

void PhysicsWorld::Changed(Collider& c) {
  if (c.body_) c.body_->dirty = true;
  impl_->structureDirty = true;
}

void PhysicsWorld::Add(Rigidbody& r) {
  if (r.world_ == this) return;
  r.world_ = this;
  impl_->rigidbodies.push_back(&r);
  impl_->structureDirty = true;
}

void PhysicsWorld::Remove(Rigidbody& r) {
  if (r.world_ != this) return;
  Impl& w = *impl_;
  if (PhysicsBody* body = r.body_) {
    // Keep what the body knew, in case the component comes back.
    if (body->object) {
      r.velocity_ = FromBt(body->object->getLinearVelocity());
      r.angularVelocity_ = FromBt(body->object->getAngularVelocity());
    }
    body->rigidbody = nullptr;
    r.body_ = nullptr;
    // Its colliders find their new body (static, or an ancestor's) at the next sync.
    for (Collider* c : body->colliders) c->body_ = nullptr;
    body->colliders.clear();
    w.DestroyBody(*body);
  }
  w.rigidbodies.erase(std::remove(w.rigidbodies.begin(), w.rigidbodies.end(), &r), w.rigidbodies.end());
  r.world_ = nullptr;
  w.structureDirty = true;
}

void PhysicsWorld::Prepare(Rigidbody& r) {
  Impl& w = *impl_;
  if (!r.body_) w.structureHierarchy = 0;  // look again, whatever the hierarchy's version
  if (w.structureDirty || !r.body_) w.SyncStructure();
  PhysicsBody* body = r.body_;
  if (!body) return;
  if (body->dirty) w.Rebuild(*body);
  w.ApplyParameters(*body);
  Internal::ParentPoses poses;
  w.SyncPose(*body, poses);
}

}  // namespace Engine
