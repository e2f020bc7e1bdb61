#include "engine/physics/Collider.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody.hpp"

namespace Engine {

Collider::~Collider() {
  if (world_) world_->Remove(*this);
}

void Collider::SetTrigger(bool trigger) {
  if (trigger == isTrigger_) return;
  isTrigger_ = trigger;
  ShapeChanged();
}

void Collider::ShapeChanged() {
  if (world_) world_->Changed(*this);
}

Bounds Collider::WorldBounds() const {
  const Bounds local = LocalBounds();
  const Matrix4 m = transform().LocalToWorldMatrix();
  const Vector3 lo = local.Min(), hi = local.Max();
  Bounds out{Vector3(m * Vector4(lo, 1.0f)), Vector3(0.0f)};
  for (int i = 1; i < 8; ++i) {
    const Vector3 corner((i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z);
    out.Encapsulate(Vector3(m * Vector4(corner, 1.0f)));
  }
  return out;
}

Rigidbody* Collider::AttachedRigidbody() const {
  for (const Transform* t = &transform(); t; t = t->Parent())
    for (const auto& c : t->gameObject().Components())
      if (auto* rb = dynamic_cast<Rigidbody*>(c.get()); rb && rb->Enabled()) return rb;
  return nullptr;
}

void Collider::OnEnable() {
  if (PhysicsWorld* world = PhysicsWorld::Of(scene())) world->Add(*this);
}

void Collider::OnDisable() {
  if (world_) world_->Remove(*this);
}

}  // namespace Engine
