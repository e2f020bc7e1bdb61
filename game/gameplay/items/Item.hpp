#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Routine.hpp"
#include "engine/math/Math.hpp"
#include "game/gameplay/items/ItemType.hpp"

struct LevelStartRequested;
namespace Engine {
class Animator;
class Rigidbody;
class Collider;
}  // namespace Engine

// One piece of food in play. It notices its own merges (the lower object identifier of a touching
// same-kind pair acts), its landing on the floor in front of the player, its leaving the table and
// its being eaten, and publishes them; the controller and the spawner do the rest.
class Item : public Engine::Component {
 public:
  // Layer the model of a win item is moved to.
  static constexpr int WinItemLayer = 8;

  ItemType id = ItemType::Cookie;        // template: the kind
  bool isStartItem = false;              // placed as a start item of the level
  bool isShotItem = false;               // the waiting or a launched next item, until it passes z = 2.5
  bool isStopDrag = false;               // released by the player; can no longer be picked up
  bool isOut = false;                    // template: set aside, never merges, never leaves or is eaten
  Engine::Rigidbody* rb = nullptr;       // template: the item's body
  Engine::Animator* animator = nullptr;  // template: has a trigger parameter "Spawn"
  Engine::GameObject* model = nullptr;   // template: the visible model
  Engine::Collider* collider = nullptr;  // template: the item's collider
  bool isActive = false;                 // only an active item starts a merge
  bool isWinItem = false;
  bool isOnFloor = false;               // a shot item has landed in front of the player
  Engine::Vector3 startPosition{0.0f};  // win item: where its flight started
  Engine::Vector3 endPosition{0.0f};    // win item: its flight target
  float boundsZ = 0.0f;                 // depth of the collider's bounds / 2.5, from the first frame

  // Makes this a win item flying from `start` to `end`.
  void SetWinParameters(const Engine::Vector3& start, const Engine::Vector3& end);
  // Fires the animator's "Spawn" trigger.
  void ActivateSpawnAnimation();
  void SetActive();
  // A random kick through the scene's ItemMoving.
  void KickItem();

  void Awake() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnCollisionEnter(const Engine::Collision& collision) override;
  void OnTriggerEnter(Engine::Component& otherCollider) override;
  void OnDestroy() override;

  void OnLevelStartRequested(const LevelStartRequested& e);

 private:
  void TryMerge(const Engine::Collision& collision);
  void TryLand(const Engine::Collision& collision);
  Engine::Routine ActivateAfter(float seconds);
  Engine::Routine SolidAfter(float seconds);
  bool flightOver = false;  // a win item that reached the ground instead of the mouth
};
