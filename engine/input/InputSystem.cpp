#include "engine/input/InputSystem.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/input/Input.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/render/Camera.hpp"

namespace Engine {

InputSystem::InputSystem() { Input::Reset(); }

void InputSystem::BeginFrame(Scene& scene) {
  Input::Latch();
  if (!Input::GetPointerDown() || Input::IsPointerOverUI()) return;
  Camera* camera = Camera::Main(scene);
  PhysicsWorld* world = PhysicsWorld::Of(scene);
  if (!camera || !world) return;
  RaycastHit hit;
  if (!world->Raycast(camera->ScreenPointToRay(Input::PointerPosition()), PressRayLength, hit)) return;
  // Keep a handle on the collider's object: the body object's handlers may deactivate or destroy things.
  GameObject* colliderObject = &hit.collider->gameObject();
  hit.gameObject->SendPointerDown();
  if (colliderObject != hit.gameObject) colliderObject->SendPointerDown();
}

}  // namespace Engine
