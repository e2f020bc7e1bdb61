#pragma once
#include <vector>

#include "engine/math/Math.hpp"

namespace Engine {

class GameObject;
class Component;

struct ContactPoint {
  Vector3 point{0.0f};
  Vector3 normal{0.0f};  // from the other body towards this one
  float separation = 0.0f;
};

// What a component hears on the first physics step two bodies touch.
struct Collision {
  GameObject* gameObject = nullptr;  // the other object
  Component* collider = nullptr;     // the other object's collider
  Component* rigidbody = nullptr;    // the other object's rigid body, if any
  Vector3 relativeVelocity{0.0f};
  std::vector<ContactPoint> contacts;
};

}  // namespace Engine
