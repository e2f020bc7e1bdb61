#include "engine/physics/Rigidbody.hpp"

#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/log/Log.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/internal/PhysicsBody.hpp"

namespace Engine {

using Internal::FromBt;
using Internal::ToBt;

namespace {
btRigidBody* ObjectOf(Internal::PhysicsBody* body) { return body && body->object ? body->object.get() : nullptr; }
bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
enum RefusedKind : unsigned { VelocityKind = 1, SpinKind = 2, ForceKind = 4, TorqueKind = 8, MassKind = 16 };
}  // namespace

bool Rigidbody::Accepts(const Vector3& value, unsigned kind, const char* what) {
  if (Finite(value)) return true;
  if (!(refused_ & kind)) {
    refused_ |= kind;
    Log::Warn("physics", "refused {} that is not a finite number on '{}'; the body keeps its state", what,
              gameObject().name);
  }
  return false;
}

float Rigidbody::EffectiveMass() {
  if (std::isfinite(mass)) {
    goodMass_ = mass < 1e-4f ? 1e-4f : mass;
  } else if (!(refused_ & MassKind)) {
    refused_ |= MassKind;
    Log::Warn("physics", "refused a mass that is not a finite number on '{}'; the body keeps its mass",
              gameObject().name);
  }
  return goodMass_;
}

void Rigidbody::Prepare() {
  if (world_) world_->Prepare(*this);
}

void Rigidbody::OnEnable() {
  if (PhysicsWorld* world = PhysicsWorld::Of(scene())) world->Add(*this);
}

void Rigidbody::OnDisable() {
  if (world_) world_->Remove(*this);
}

Vector3 Rigidbody::Velocity() const {
  return body_ && body_->object ? FromBt(body_->object->getLinearVelocity()) : velocity_;
}

Vector3 Rigidbody::AngularVelocity() const {
  return body_ && body_->object ? FromBt(body_->object->getAngularVelocity()) : angularVelocity_;
}

void Rigidbody::SetVelocity(const Vector3& velocity) {
  if (!Accepts(velocity, VelocityKind, "a velocity")) return;
  velocity_ = velocity;
  if (btRigidBody* o = (Prepare(), ObjectOf(body_))) {
    o->setLinearVelocity(ToBt(velocity));
    if (velocity != Vector3(0.0f)) o->activate(true);
  }
}

void Rigidbody::SetAngularVelocity(const Vector3& radiansPerSecond) {
  if (!Accepts(radiansPerSecond, SpinKind, "an angular velocity")) return;
  angularVelocity_ = radiansPerSecond;
  if (btRigidBody* o = (Prepare(), ObjectOf(body_))) {
    o->setAngularVelocity(ToBt(radiansPerSecond));
    if (radiansPerSecond != Vector3(0.0f)) o->activate(true);
  }
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
  if (!Accepts(force, ForceKind, "a force or impulse")) return;
  btRigidBody* o = (Prepare(), ObjectOf(body_));
  if (!o) {
    // Not simulated: only the instant modes have an effect to keep.
    if (mode == ForceMode::Impulse) velocity_ += force / EffectiveMass();
    if (mode == ForceMode::VelocityChange) velocity_ += force;
    return;
  }
  if (isKinematic) return;
  switch (mode) {
    case ForceMode::Force: o->applyCentralForce(ToBt(force)); break;
    case ForceMode::Acceleration: o->applyCentralForce(ToBt(force * EffectiveMass())); break;
    case ForceMode::Impulse: o->applyCentralImpulse(ToBt(force)); break;
    case ForceMode::VelocityChange:
      o->setLinearVelocity(o->getLinearVelocity() + ToBt(force) * o->getLinearFactor());
      break;
  }
  o->activate(true);
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
  if (!Accepts(torque, TorqueKind, "a torque")) return;
  btRigidBody* o = (Prepare(), ObjectOf(body_));
  if (!o) {
    if (mode == ForceMode::VelocityChange) angularVelocity_ += torque;
    return;
  }
  if (isKinematic) return;
  switch (mode) {
    case ForceMode::Force: o->applyTorque(ToBt(torque)); break;
    case ForceMode::Acceleration: {
      // torque = I · α, with the inertia turned into world axes.
      const btMatrix3x3 r = o->getWorldTransform().getBasis();
      const btVector3 inertia = ToBt(body_->inertiaPerKg * EffectiveMass());
      const btVector3 local = r.transpose() * ToBt(torque);
      o->applyTorque(r * (local * inertia));
      break;
    }
    case ForceMode::Impulse: o->applyTorqueImpulse(ToBt(torque)); break;
    case ForceMode::VelocityChange:
      o->setAngularVelocity(o->getAngularVelocity() + ToBt(torque) * o->getAngularFactor());
      break;
  }
  o->activate(true);
}

void Rigidbody::MovePosition(const Vector3& worldPosition) {
  movePosition_ = worldPosition;
  if (!world_) transform().SetPosition(worldPosition);
}

void Rigidbody::MoveRotation(const Quaternion& worldRotation) {
  moveRotation_ = glm::normalize(worldRotation);
  if (!world_) transform().SetRotation(*moveRotation_);
}

Vector3 Rigidbody::Position() const {
  return body_ && body_->object && !body_->dirty ? body_->ObjectPosition() : transform().Position();
}

Quaternion Rigidbody::Rotation() const {
  return body_ && body_->object && !body_->dirty ? body_->ObjectRotation() : transform().Rotation();
}

void Rigidbody::ResetRotation() {
  moveRotation_.reset();
  transform().SetRotation(Math::Identity());
  angularVelocity_ = Vector3(0.0f);
  // Prepare sees the transform's new rotation as a teleport and puts the body there.
  if (btRigidBody* o = (Prepare(), ObjectOf(body_))) o->setAngularVelocity(btVector3(0, 0, 0));
}

void Rigidbody::WakeUp() {
  if (btRigidBody* o = (Prepare(), ObjectOf(body_))) o->activate(true);
}

void Rigidbody::Sleep() {
  if (btRigidBody* o = (Prepare(), ObjectOf(body_))) {
    if (isKinematic) return;
    o->setLinearVelocity(btVector3(0, 0, 0));
    o->setAngularVelocity(btVector3(0, 0, 0));
    o->setActivationState(ISLAND_SLEEPING);
  }
}

bool Rigidbody::IsSleeping() const {
  return body_ && body_->object && body_->object->getActivationState() == ISLAND_SLEEPING;
}

}  // namespace Engine
