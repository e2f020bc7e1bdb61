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
  void SetLocalPosition(const Vector3& position) { localPosition_ = position; }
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

  Vector3 Position() const;
  void SetPosition(const Vector3& world);
  Quaternion Rotation() const;
  void SetRotation(const Quaternion& world);
  Vector3 LossyScale() const;
  Matrix4 LocalToWorldMatrix() const;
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
  static inline std::uint64_t hierarchyVersion_ = 1;
  GameObject* owner_;
  Vector3 localPosition_{0.0f};
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
};

}  // namespace Engine
