#include "engine/core/Transform.hpp"

#include <algorithm>
#include <cstring>

#include "engine/core/GameObject.hpp"

namespace Engine {

Transform* Transform::Find(const char* childName) const {
  for (Transform* c : children_)
    if (c->gameObject().name == childName) return c;
  return nullptr;
}

void Transform::DetachFromParent() {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  SubtreeChanged(parent_);
  parent_ = nullptr;
  SubtreeChanged(this);
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  for (Transform* p = parent; p; p = p->parent_)
    if (p == this) return;  // a transform cannot become its own ancestor
  const Vector3 pos = Position();
  const Quaternion rot = Rotation();
  const Vector3 scale = LossyScale();
  DetachFromParent();
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  SubtreeChanged(this);
  if (worldPositionStays) {
    SetPosition(pos);
    SetRotation(rot);
    const Vector3 ps = parent_ ? parent_->LossyScale() : Vector3(1.0f);
    localScale = Vector3(ps.x != 0 ? scale.x / ps.x : scale.x, ps.y != 0 ? scale.y / ps.y : scale.y,
                         ps.z != 0 ? scale.z / ps.z : scale.z);
  }
  gameObject().OnParentChanged();
}

Matrix4 Transform::LocalToWorldMatrix() const {
  Matrix4 local = glm::translate(Matrix4(1.0f), localPosition_) * glm::mat4_cast(localRotation) *
                  glm::scale(Matrix4(1.0f), localScale);
  return parent_ ? parent_->LocalToWorldMatrix() * local : local;
}

Vector3 Transform::Position() const {
  return parent_ ? Vector3(parent_->LocalToWorldMatrix() * Vector4(localPosition_, 1.0f)) : localPosition_;
}

void Transform::SetPosition(const Vector3& world) {
  SetLocalPosition(parent_ ? Vector3(parent_->WorldToLocalMatrix() * Vector4(world, 1.0f)) : world);
}

void Transform::PositionWritten() {
  PositionWatch* watch = positionWatch_;
  positionWatch_ = nullptr;
  watch->LocalPositionWritten();
}

Quaternion Transform::Rotation() const { return parent_ ? parent_->Rotation() * localRotation : localRotation; }

void Transform::SetRotation(const Quaternion& world) {
  localRotation = parent_ ? glm::normalize(glm::inverse(parent_->Rotation()) * world) : world;
}

Vector3 Transform::LossyScale() const { return parent_ ? parent_->LossyScale() * localScale : localScale; }

Vector3 Transform::TransformPoint(const Vector3& local) const {
  return Vector3(LocalToWorldMatrix() * Vector4(local, 1.0f));
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
  return Vector3(WorldToLocalMatrix() * Vector4(world, 1.0f));
}

void Transform::LookAt(const Vector3& worldTarget, const Vector3& up) {
  const Vector3 dir = worldTarget - Position();
  if (glm::dot(dir, dir) < 1e-12f) return;
  // quatLookAtLH looks along +z, which is this engine's forward.
  SetRotation(glm::quatLookAtLH(glm::normalize(dir), up));
}

}  // namespace Engine
