#pragma once
#include "engine/core/Component.hpp"
#include "engine/math/Math.hpp"

struct StopDrag;
namespace Engine {
class Rigidbody;
}

// The throwing physics: the straight launch of a released item, random kicks for items just made
// by a merge, and a ballistic throw that lands a body on a target point at a chosen elevation.
class ItemMoving : public Engine::Component {
 public:
  float startForce = 18.0f;   // impulse along +z given to a released item
  float kickForceMin = 7.0f;  // bounds of the upward impulse of a random kick
  float kickForceMax = 10.0f;

  // Launches the released item straight ahead: its velocity is zeroed, then it gets (0, 0, startForce).
  void Shoot(const StopDrag& e);
  // Impulse (-3..3, kickForceMin..kickForceMax, 2..4) and a torque of -6..6 on each axis.
  void KickRandom(Engine::Rigidbody& body);
  // A stronger kick: impulse (-4..4, 8..10, 5..8), the same torque.
  void KickRandomOut(Engine::Rigidbody& body);
  // Changes the body's velocity by exactly the ballistic launch velocity from startPosition onto
  // targetPosition at initialAngle degrees of elevation. When the target cannot be reached at that
  // angle no impulse is applied (the body keeps its motion and falls where it is) and false is returned.
  bool KickToTarget(Engine::Rigidbody& body, const Engine::Vector3& startPosition,
                    const Engine::Vector3& targetPosition, float initialAngle);

  void Start() override;
  void OnDestroy() override;

 private:
  void Kick(Engine::Rigidbody& body, const Engine::Vector3& impulseMin, const Engine::Vector3& impulseMax);
  float Gravity() const;
};
