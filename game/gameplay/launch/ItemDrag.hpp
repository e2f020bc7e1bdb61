#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"

struct HoldStartDetected;
struct HoldEndDetected;
struct LevelStartRequested;
struct LevelFinished;
struct ShootItemOnFloor;
struct MovesAdded;
struct DinoRevived;
namespace Engine {
class Camera;
class Rigidbody;
}  // namespace Engine

// What the player's finger does to the waiting next item: holding a finger on it picks it up (and
// starts a new combo chain), moving slides it sideways along the front of the table, an aim marker
// shows on it once it has landed, and lifting the finger publishes StopDrag, which launches it.
class ItemDrag : public Engine::Component {
 public:
  // Only items nearer than this can be picked up: the next item waiting at the front.
  static constexpr float PickUpMaxZ = 1.0f;
  static constexpr float PickUpRayLength = 100.0f;
  // Depth in front of the camera at which the pointer is turned into a world point while dragging.
  static constexpr float DragDepth = 9.0f;
  // The held item slides within -MaxDragX..MaxDragX.
  static constexpr float MaxDragX = 1.5f;

  Engine::Camera* dragCamera = nullptr;           // turns the pointer into rays and world points
  Engine::Transform* aim = nullptr;               // the aim marker shown under the held item once it has landed
  Engine::Transform* level = nullptr;             // where the aim marker is parked while hidden
  Engine::Ref<Engine::GameObject> draggedObject;  // the held item, or none
  Engine::Ref<Engine::Rigidbody> rb;              // the held item's body
  bool isDrag = false;     // picking up is allowed (between LevelStartRequested and LevelFinished)
  bool isOnFloor = false;  // the current next item has landed
  bool isHold = false;     // an item is being held

  void Awake() override;
  void OnDestroy() override;
  void Update() override;
  void LateUpdate() override;

  void OnHoldStartDetected(const HoldStartDetected& e);
  void OnHoldEndDetected(const HoldEndDetected& e);
  void OnLevelStartRequested(const LevelStartRequested& e);
  void OnLevelFinished(const LevelFinished& e);
  void OnShootItemOnFloor(const ShootItemOnFloor& e);
  void OnMovesAdded(const MovesAdded& e);
  void OnDinoRevived(const DinoRevived& e);

 private:
  void FindDraggedObject();
  void DragItem();
  void ShowAim();
  void HideAim();
};
