#include "engine/ui/UIEventSystem.hpp"

#include "engine/core/Scene.hpp"
#include "engine/input/Input.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/UIGraphics.hpp"

namespace Engine {

UIEventSystem::UIEventSystem(Scene& scene) : scene_(&scene) {
  Input::SetUiHitTest([this](Vector2 p) { return IsPointerOverUI(p); });
}

UIEventSystem::~UIEventSystem() { Input::SetUiHitTest(nullptr); }

Graphic* UIEventSystem::RaycastTop(Vector2 screenPoint) const {
  return RaycastUI(CollectUIGraphics(*scene_), screenPoint);
}

bool UIEventSystem::IsPointerOverUI(Vector2 screenPoint) const { return RaycastTop(screenPoint) != nullptr; }

Selectable* UIEventSystem::ControlAt(Vector2 screenPoint) const {
  Graphic* hit = RaycastTop(screenPoint);
  if (!hit) return nullptr;
  for (Transform* t = &hit->transform(); t; t = t->Parent())
    for (Selectable* control : t->gameObject().GetComponents<Selectable>())
      if (control->IsActiveAndEnabled()) return control;
  return nullptr;
}

void UIEventSystem::BeginFrame(Scene& scene) {
  scene_ = &scene;
  // Keeps the transforms of every element in step, so game code reading them this frame sees
  // the current layout.
  Canvas::RootCanvasesOf(scene, roots_);
  for (Canvas* canvas : roots_) canvas->UpdateLayout();
  roots_.clear();  // no pointer kept past the pass

  const Vector2 position = Input::PointerPosition();
  if (Input::GetPointerDown()) {
    pressed_.Reset(nullptr);
    Selectable* control = ControlAt(position);
    if (control && control->IsInteractable()) {
      event_ = PointerEvent{position, position, Vector2(0.0f)};
      pressed_.Reset(control);
      control->Press(event_);
    }
  } else if (Input::GetPointer()) {
    Selectable* control = pressed_.Get();
    if (control && position != event_.position) {
      event_.delta = position - event_.position;
      event_.position = position;
      if (control->IsInteractable()) control->Drag(event_);
    }
  }
  if (Input::GetPointerUp()) {
    Selectable* control = pressed_.Get();
    pressed_.Reset(nullptr);
    if (control) {
      event_.delta = position - event_.position;
      event_.position = position;
      const bool click = ControlAt(position) == control;
      control->Release(event_, click);
    }
  }
}

}  // namespace Engine
