#include "game/gameplay/items/Item.hpp"

#include <algorithm>

#include "engine/anim/Animator.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Time.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "game/framework/events/Records.hpp"
#include "game/gameplay/controller/FeedbackEventManager.hpp"
#include "game/gameplay/controller/Game.hpp"
#include "game/gameplay/launch/ItemMoving.hpp"
#include "game/gameplay/spawner/ItemsSpawner.hpp"

namespace {
// Beyond this z a launched next item is on the table and no longer the player's shot.
constexpr float TableStartZ = 2.5f;
// A next item lands only on the floor nearer than this.
constexpr float LandingMaxZ = 2.0f;
// Forward speed given to an item rolling back towards the player on the near table.
constexpr float RollBackClampSpeed = 0.2f;
// Height of the point a merge reports, where the new item is made.
constexpr float MergePointY = 0.5f;
}  // namespace

void Item::Awake() { Orvel::Event<LevelStartRequested>::AddListener(this, &Item::OnLevelStartRequested); }

void Item::OnDestroy() { Orvel::Event<LevelStartRequested>::RemoveListener(this, &Item::OnLevelStartRequested); }

void Item::OnLevelStartRequested(const LevelStartRequested&) { isActive = true; }

void Item::SetActive() { isActive = true; }

void Item::SetWinParameters(const Engine::Vector3& start, const Engine::Vector3& end) {
  startPosition = start;
  endPosition = end;
  isWinItem = true;
  if (model) model->layer = WinItemLayer;
}

void Item::ActivateSpawnAnimation() {
  if (animator) animator->SetTrigger("Spawn");
}

void Item::KickItem() {
  Game* game = Game::Instance();
  if (game && game->itemMoving && rb) game->itemMoving->KickRandom(*rb);
}

void Item::Start() {
  if (collider) boundsZ = collider->WorldBounds().Size().z / 2.5f;
  if (!isStartItem) StartRoutine(ActivateAfter(0.3f));
}

Engine::Routine Item::ActivateAfter(float seconds) {
  co_await Engine::WaitForSeconds(seconds);
  isActive = true;
}

void Item::Update() {
  if (!isWinItem || flightOver) return;
  const Game* game = Game::Instance();
  if (!game) return;
  const float t = Engine::Math::InverseLerp(startPosition.z, endPosition.z - boundsZ, transform().Position().z);
  // An unset curve means no effect: evaluating it would freeze time or shrink the item to nothing.
  if (!game->timeDilationCurve.keys.empty()) Engine::Time::SetTimeScale(game->timeDilationCurve.Evaluate(t));
  if (!game->scaleDilationCurve.keys.empty())
    transform().localScale = Engine::Vector3(game->scaleDilationCurve.Evaluate(t));
}

void Item::FixedUpdate() {
  const Engine::Vector3 position = transform().Position();
  if (isShotItem) {
    if (position.z > TableStartZ) isShotItem = false;
    return;
  }
  if (!rb || position.z >= TableStartZ || rb->isKinematic) return;
  const Engine::Vector3 velocity = rb->Velocity();
  if (glm::length(velocity) > 0.0f && glm::normalize(velocity).z < 0.0f)
    rb->SetVelocity(Engine::Vector3(velocity.x, velocity.y, RollBackClampSpeed));
}

// ---- contacts -------------------------------------------------------------------------------

void Item::OnCollisionEnter(const Engine::Collision& collision) {
  if (!IsAlive()) return;  // already merged or eaten this frame
  TryMerge(collision);
  TryLand(collision);
}

void Item::TryMerge(const Engine::Collision& collision) {
  if (!isActive || isOut || !collision.gameObject) return;
  Engine::GameObject& otherObject = *collision.gameObject;
  // An item consumed by a merge earlier in this frame takes part in no other: otherwise three
  // touching items would make two new ones.
  if (!otherObject.IsAlive()) return;
  Item* other = otherObject.GetComponent<Item>();
  if (!other || other->id != id) return;
  if (gameObject().GetInstanceID() >= otherObject.GetInstanceID()) return;

  isActive = false;
  const Engine::Vector3 point = collision.contacts.empty()
                                    ? (transform().Position() + otherObject.transform().Position()) * 0.5f
                                    : collision.contacts.front().point;
  Game* game = Game::Instance();
  int lastKind = ItemTypeCount - 1;
  if (game && game->spawner && !game->spawner->items.empty())
    lastKind = static_cast<int>(game->spawner->items.size()) - 1;
  if (game) {
    game->DestroyItem(gameObject());
    game->DestroyItem(otherObject);
  } else {
    scene().Destroy(gameObject());
    scene().Destroy(otherObject);
  }
  const int nextKind = std::clamp(static_cast<int>(id) + 1, 0, lastKind);
  MergeItems(nextKind, Engine::Vector3(point.x, MergePointY, point.z)).Invoke();
}

void Item::TryLand(const Engine::Collision& collision) {
  if (!isShotItem || isStopDrag || isOnFloor || !collision.gameObject) return;
  if (!collision.gameObject->CompareTag("Floor")) return;
  if (!(transform().Position().z < LandingMaxZ)) return;
  isOnFloor = true;
  ShootItemOnFloor().Invoke();
  if (rb) {
    rb->isKinematic = true;
    rb->ResetRotation();
  }
  // The contact is heard after the step that brought the item down, partly sunk into the floor;
  // held there it would catch on the table's edge when launched. Stand it on the floor's top.
  if (const auto* floor = dynamic_cast<const Engine::Collider*>(collision.collider)) {
    Engine::Vector3 position = transform().Position();
    position.y = floor->WorldBounds().Max().y;
    transform().SetPosition(position);
  }
}

void Item::OnTriggerEnter(Engine::Component& otherCollider) {
  if (!IsAlive()) return;
  const std::string& name = otherCollider.gameObject().name;
  if (name == "OnLeftTableTrigger") {
    if (!isOut) {
      LeftTable().Invoke();
    } else {
      StartRoutine(SolidAfter(0.2f));
    }
  }
  if (name == "Trigger" && !isOut) {
    Game* game = Game::Instance();
    if (game && game->state != DinoGameState::GameOver) {
      Eat().Invoke();
      if (auto* feedback = FeedbackEventManager::Instance())
        feedback->PlayFeedback(FeedbackEventType::Eat, transform().Position());
      game->DestroyItem(gameObject());
    }
    Engine::Time::SetTimeScale(1.0f);
  }
  if (name == "Ground") {
    if (collider) collider->SetTrigger(false);
    if (isWinItem && !flightOver) {
      // The throw missed the mouth: the slow motion must not outlast the flight.
      flightOver = true;
      Engine::Time::SetTimeScale(1.0f);
    }
  }
}

Engine::Routine Item::SolidAfter(float seconds) {
  co_await Engine::WaitForSeconds(seconds);
  if (collider) collider->SetTrigger(false);
}
