#pragma once
#include <array>

#include "engine/core/Component.hpp"
#include "engine/core/Transform.hpp"
#include "engine/math/Math.hpp"

// The moving parts of a procedural dinosaur model and their rest poses. The model's clips pose the
// parts relative to rest, starting every sample from rest, so a clip never inherits the pose another
// clip left behind.
class DinoRig : public Engine::Component {
 public:
  enum class Joint { Model, Body, Head, Jaw, ArmL, ArmR, Tail, EyeL, EyeR, Count };

  // Records `part` as the joint, in its current (rest) pose.
  void Bind(Joint joint, Engine::Transform& part);
  Engine::Transform* Get(Joint joint) const { return joints[Index(joint)].part; }

  // Every bound joint back to its rest pose.
  void Rest();
  // Pose relative to rest: moved by `offset` (in the parent's space), turned by Euler degrees after
  // the rest turn, and scaled per axis.
  void Move(Joint joint, const Engine::Vector3& offset);
  void Turn(Joint joint, const Engine::Vector3& eulerDegrees);
  void Scale(Joint joint, const Engine::Vector3& factor);
  // Lowers the jaw's front by this many degrees about its hinge (0: closed).
  void OpenJaw(float degrees);
  // How far the jaw is open now, in degrees (0 when closed or unbound).
  float JawOpening() const;

 private:
  struct Bound {
    Engine::Transform* part = nullptr;
    Engine::Vector3 position{0.0f};
    Engine::Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};
    Engine::Vector3 scale{1.0f};
  };
  static size_t Index(Joint joint) { return static_cast<size_t>(joint); }
  std::array<Bound, static_cast<size_t>(Joint::Count)> joints{};
};
