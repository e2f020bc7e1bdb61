#include "engine/core/Transform.hpp"

#include <algorithm>
#include <atomic>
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

namespace {
// Each thread takes stamps from a range of its own, so no two workings out share one.
std::uint64_t NextStamp() {
  static std::atomic<std::uint64_t> threads{0};
  thread_local std::uint64_t last = (threads.fetch_add(1, std::memory_order_relaxed) + 1) << 40;
  return ++last;
}

template <class V>
bool SameBits(const V& a, const V& b) {
  return std::memcmp(&a, &b, sizeof(V)) == 0;
}
}  // namespace

const Matrix4& Transform::World() const {
  const Matrix4* parentWorld = parent_ ? &parent_->World() : nullptr;
  const std::uint64_t parentStamp = parent_ ? parent_->memo_.stamp : 0;
  WorldMemo& m = memo_;
  if (m.stamp != 0 && m.parentStamp == parentStamp && SameBits(m.position, localPosition_) &&
      SameBits(m.rotation, localRotation) && SameBits(m.scale, localScale))
    return m.world;
  Matrix4 local = glm::translate(Matrix4(1.0f), localPosition_) * glm::mat4_cast(localRotation) *
                  glm::scale(Matrix4(1.0f), localScale);
  m.world = parentWorld ? *parentWorld * local : local;
  m.position = localPosition_;
  m.rotation = localRotation;
  m.scale = localScale;
  m.parentStamp = parentStamp;
  m.stamp = NextStamp();
  return m.world;
}

Vector3 Transform::Position() const {
  return parent_ ? Vector3(parent_->World() * Vector4(localPosition_, 1.0f)) : localPosition_;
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
  return Vector3(World() * Vector4(local, 1.0f));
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
