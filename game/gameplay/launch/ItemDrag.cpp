#include "game/gameplay/launch/ItemDrag.hpp"

#include "engine/input/Input.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/render/Camera.hpp"
#include "game/framework/events/Records.hpp"
#include "game/gameplay/controller/Game.hpp"
#include "game/gameplay/items/Item.hpp"

void ItemDrag::Awake() {
  Orvel::Event<HoldStartDetected>::AddListener(this, &ItemDrag::OnHoldStartDetected);
  Orvel::Event<HoldEndDetected>::AddListener(this, &ItemDrag::OnHoldEndDetected);
  Orvel::Event<LevelStartRequested>::AddListener(this, &ItemDrag::OnLevelStartRequested);
  Orvel::Event<LevelFinished>::AddListener(this, &ItemDrag::OnLevelFinished);
  Orvel::Event<ShootItemOnFloor>::AddListener(this, &ItemDrag::OnShootItemOnFloor);
  Orvel::Event<MovesAdded>::AddListener(this, &ItemDrag::OnMovesAdded);
  Orvel::Event<DinoRevived>::AddListener(this, &ItemDrag::OnDinoRevived);
}

void ItemDrag::OnDestroy() {
  Orvel::Event<HoldStartDetected>::RemoveListener(this, &ItemDrag::OnHoldStartDetected);
  Orvel::Event<HoldEndDetected>::RemoveListener(this, &ItemDrag::OnHoldEndDetected);
  Orvel::Event<LevelStartRequested>::RemoveListener(this, &ItemDrag::OnLevelStartRequested);
  Orvel::Event<LevelFinished>::RemoveListener(this, &ItemDrag::OnLevelFinished);
  Orvel::Event<ShootItemOnFloor>::RemoveListener(this, &ItemDrag::OnShootItemOnFloor);
  Orvel::Event<MovesAdded>::RemoveListener(this, &ItemDrag::OnMovesAdded);
  Orvel::Event<DinoRevived>::RemoveListener(this, &ItemDrag::OnDinoRevived);
}

void ItemDrag::OnHoldStartDetected(const HoldStartDetected&) {}
void ItemDrag::OnLevelStartRequested(const LevelStartRequested&) { isDrag = true; }
void ItemDrag::OnMovesAdded(const MovesAdded&) { isDrag = true; }
void ItemDrag::OnDinoRevived(const DinoRevived&) { isDrag = true; }
void ItemDrag::OnLevelFinished(const LevelFinished&) { isDrag = false; }

void ItemDrag::Update() {
  if (draggedObject && rb) {
    DragItem();
  } else {
    // The held item is gone (merged, or a new level cleared the table): forget it.
    if (isHold) HideAim();
    draggedObject.Reset(nullptr);
    rb.Reset(nullptr);
    FindDraggedObject();
  }
}

void ItemDrag::FindDraggedObject() {
  if (!Engine::Input::GetPointer()) return;
  const Game* game = Game::Instance();
  if (!game || game->state != DinoGameState::InProcess || !isDrag) return;
  auto* world = Engine::PhysicsWorld::Of(scene());
  if (!world || !dragCamera) return;
  Engine::RaycastHit hit;
  if (!world->Raycast(dragCamera->ScreenPointToRay(Engine::Input::PointerPosition()), PickUpRayLength, hit)) return;
  if (!hit.gameObject || !hit.rigidbody || draggedObject) return;
  if (!(hit.gameObject->transform().Position().z < PickUpMaxZ)) return;
  const Item* item = hit.gameObject->GetComponent<Item>();
  if (!item || item->isStopDrag) return;

  draggedObject.Reset(hit.gameObject);
  rb.Reset(hit.rigidbody);
  ShowAim();
  if (Game* g = Game::Instance()) g->comboMultiplier = 0;
  ComboMultiplierChanged(0).Invoke();
}

void ItemDrag::ShowAim() {
  isHold = true;
  if (!isOnFloor || !aim || !draggedObject) return;
  const Engine::Vector3 held = draggedObject->transform().Position();
  aim->SetRotation(Engine::Math::Identity());
  aim->SetPosition(Engine::Vector3(held.x, 0.0f, held.z));
  aim->gameObject().SetActive(true);
}

void ItemDrag::LateUpdate() {
  // The marker follows the held item instead of becoming its child, so that an item destroyed while
  // held (merged, or cleared with the level) cannot take the marker with it.
  if (!isHold || !isOnFloor || !aim || !draggedObject) return;
  const Engine::Vector3 held = draggedObject->transform().Position();
  aim->SetPosition(Engine::Vector3(held.x, 0.0f, held.z));
}

void ItemDrag::HideAim() {
  isOnFloor = false;
  isHold = false;
  if (!aim) return;
  if (level) aim->SetParent(level, true);
  aim->SetRotation(Engine::Math::Identity());
  aim->gameObject().SetActive(false);
}

void ItemDrag::OnShootItemOnFloor(const ShootItemOnFloor&) {
  isOnFloor = true;
  if (draggedObject && isHold) ShowAim();
}

void ItemDrag::DragItem() {
  if (!dragCamera) return;
  const Engine::Vector2 pointer = Engine::Input::PointerPosition();
  const Engine::Vector3 point = dragCamera->ScreenToWorldPoint(Engine::Vector3(pointer.x, pointer.y, DragDepth));
  const float x = Engine::Math::Clamp(point.x, -MaxDragX, MaxDragX);
  const Engine::Vector3 current = rb->Position();
  rb->MovePosition(Engine::Vector3(x, current.y, current.z));
}

void ItemDrag::OnHoldEndDetected(const HoldEndDetected&) {
  if (!draggedObject) return;
  HideAim();
  Item* item = draggedObject->GetComponent<Item>();
  Engine::Rigidbody* body = rb.Get();
  if (item && !item->isStopDrag && body) {
    item->isStopDrag = true;
    body->isKinematic = false;
    StopDrag(body, item).Invoke();
  }
  draggedObject.Reset(nullptr);
  rb.Reset(nullptr);
}
