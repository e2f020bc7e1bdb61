#pragma once
#include <cstdint>
#include <vector>

#include "engine/math/Math.hpp"

namespace Engine {

class GameObject;

// Position, rotation and scale relative to a parent. World values are derived on demand by walking
// up the hierarchy; setting a world value converts it into the parent's space.
class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(&owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return *owner_; }

  // The position in the parent's space; every write goes through the setter.
  const Vector3& LocalPosition() const { return localPosition_; }
  void SetLocalPosition(const Vector3& position) {
    localPosition_ = position;
    if (positionWatch_) [[unlikely]]
      PositionWritten();
  }

  // Something worked out from the local position (a UI element's layout at rest) can ask to hear
  // of its next write: the watch is dropped, then called, at the first write after it was set.
  // One watch at a time; its owner clears it before it goes away.
  class PositionWatch {
   public:
    virtual void LocalPositionWritten() = 0;

   protected:
    ~PositionWatch() = default;
  };
  PositionWatch* Watch() const { return positionWatch_; }
  void SetWatch(PositionWatch* watch) { positionWatch_ = watch; }
  Quaternion localRotation{1.0f, 0.0f, 0.0f, 0.0f};
  Vector3 localScale{1.0f};

  Transform* Parent() const { return parent_; }
  const std::vector<Transform*>& Children() const { return children_; }
  Transform* Find(const char* childName) const;  // direct child by object name
  // Re-parents; keeps the world pose when worldPositionStays, else keeps the local values.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  // Moves whenever any transform anywhere changes its parent or loses its children (a destruction):
  // what was worked out from a hierarchy still holds while this has not moved.
  static std::uint64_t HierarchyVersion() { return hierarchyVersion_; }
  // The HierarchyVersion of the last change at or below this transform: it or a transform below
  // it changing its parent, or a transform leaving it. What was worked out from the subtree alone
  // still holds while this and the chain of ancestors above it have not moved.
  std::uint64_t SubtreeVersion() const { return subtreeVersion_; }

  Vector3 Position() const;
  void SetPosition(const Vector3& world);
  Quaternion Rotation() const;
  void SetRotation(const Quaternion& world);
  Vector3 LossyScale() const;
  Matrix4 LocalToWorldMatrix() const { return World(); }
  Matrix4 WorldToLocalMatrix() const { return glm::inverse(LocalToWorldMatrix()); }
  Vector3 TransformPoint(const Vector3& local) const;
  Vector3 InverseTransformPoint(const Vector3& world) const;
  Vector3 TransformDirection(const Vector3& local) const { return Rotation() * local; }

  Vector3 Forward() const { return Rotation() * Vector3(0, 0, 1); }
  Vector3 Up() const { return Rotation() * Vector3(0, 1, 0); }
  Vector3 Right() const { return Rotation() * Vector3(1, 0, 0); }

  void Translate(const Vector3& worldDelta) { SetPosition(Position() + worldDelta); }
  void Rotate(const Quaternion& worldDelta) { SetRotation(worldDelta * Rotation()); }
  void LookAt(const Vector3& worldTarget, const Vector3& up = Vector3(0, 1, 0));

 private:
  friend class GameObject;
  friend class Scene;
  void DetachFromParent();
  static void HierarchyChanged() { ++hierarchyVersion_; }
  // Marks a change of the hierarchy at `from`, for it and every ancestor.
  static void SubtreeChanged(Transform* from) {
    HierarchyChanged();
    for (Transform* t = from; t; t = t->parent_) t->subtreeVersion_ = hierarchyVersion_;
  }
  static inline std::uint64_t hierarchyVersion_ = 1;
  void PositionWritten();
  // The world matrix, worked out again only when an input changed: the local pose (compared as
  // bits, so the same bits give the same matrix) or the parent's matrix (every working out takes a
  // new stamp, never given twice in the process).
  const Matrix4& World() const;
  struct WorldMemo {
    Vector3 position{0.0f};
    Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vector3 scale{1.0f};
    std::uint64_t parentStamp = 0;  // the parent's stamp it was worked out from (0: no parent)
    std::uint64_t stamp = 0;        // 0: nothing worked out yet
    Matrix4 world{1.0f};
  };
  GameObject* owner_;
  Vector3 localPosition_{0.0f};
  PositionWatch* positionWatch_ = nullptr;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  std::uint64_t subtreeVersion_ = 0;
  mutable WorldMemo memo_;
};

}  // namespace Engine
