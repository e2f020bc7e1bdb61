#pragma once
#include "engine/math/Math.hpp"

namespace Engine {

class Collider;
class Rigidbody;
class GameObject;

struct RaycastHit {
  Vector3 point{0.0f};
  Vector3 normal{0.0f};   // surface normal at the point, facing the ray's origin
  float distance = 0.0f;  // from the ray's origin, along its (normalised) direction
  Collider* collider = nullptr;
  Rigidbody* rigidbody = nullptr;    // the collider's attached body, if any
  GameObject* gameObject = nullptr;  // the body's object: the Rigidbody's when there is one, else the collider's
};

}  // namespace Engine
