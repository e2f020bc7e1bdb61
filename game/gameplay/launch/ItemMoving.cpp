#include "game/gameplay/launch/ItemMoving.hpp"

#include "engine/core/Random.hpp"
#include "engine/core/Scene.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "game/framework/events/Records.hpp"
#include "game/gameplay/launch/BallisticThrow.hpp"

namespace {
using Engine::Random;
using Engine::Vector3;

// Bound of each torque component of a random kick.
constexpr float KickTorque = 6.0f;
// Used only when the scene has no physics world to ask.
constexpr float StandardGravity = 9.81f;
}  // namespace

void ItemMoving::Start() { Orvel::Event<StopDrag>::AddListener(this, &ItemMoving::Shoot); }

void ItemMoving::OnDestroy() { Orvel::Event<StopDrag>::RemoveListener(this, &ItemMoving::Shoot); }

void ItemMoving::Shoot(const StopDrag& e) {
  if (!e.Rb) return;
  e.Rb->SetVelocity(Vector3(0.0f));
  e.Rb->AddForce(Vector3(0.0f, 0.0f, startForce), Engine::ForceMode::Impulse);
}

void ItemMoving::Kick(Engine::Rigidbody& body, const Vector3& impulseMin, const Vector3& impulseMax) {
  const float a = Random::Range(impulseMin.x, impulseMax.x);
  const float b = Random::Range(impulseMin.y, impulseMax.y);
  const float c = Random::Range(impulseMin.z, impulseMax.z);
  body.AddForce(Vector3(a, b, c), Engine::ForceMode::Impulse);
  const float p = Random::Range(-KickTorque, KickTorque);
  const float q = Random::Range(-KickTorque, KickTorque);
  const float r = Random::Range(-KickTorque, KickTorque);
  body.AddTorque(Vector3(p, q, r), Engine::ForceMode::Force);
}

void ItemMoving::KickRandom(Engine::Rigidbody& body) {
  Kick(body, Vector3(-3.0f, kickForceMin, 2.0f), Vector3(3.0f, kickForceMax, 4.0f));
}

void ItemMoving::KickRandomOut(Engine::Rigidbody& body) {
  Kick(body, Vector3(-4.0f, 8.0f, 5.0f), Vector3(4.0f, 10.0f, 8.0f));
}

float ItemMoving::Gravity() const {
  if (const auto* world = scene().GetSystem<Engine::PhysicsWorld>()) return glm::length(world->Gravity());
  return StandardGravity;
}

bool ItemMoving::KickToTarget(Engine::Rigidbody& body, const Vector3& startPosition, const Vector3& targetPosition,
                              float initialAngle) {
  const auto velocity = BallisticLaunchVelocity(startPosition, targetPosition, initialAngle, Gravity());
  if (!velocity) return false;
  body.AddForce(*velocity * body.mass, Engine::ForceMode::Impulse);
  return true;
}
