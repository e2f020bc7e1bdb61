#include "game/gameplay/hint/TapIcon.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/input/Input.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"

void TapIcon::Start() {
  image = gameObject().GetComponent<Engine::Image>();
  rect = gameObject().GetComponent<Engine::RectTransform>();
}

void TapIcon::Update() {
  if (Engine::Input::GetPointerDown() && image) image->SetEnabled(true);
  if (Engine::Input::GetPointer() && canvasRect) {
    Engine::Vector2 local;
    if (canvasRect->ScreenPointToLocal(Engine::Input::PointerPosition(), local)) {
      const Engine::Vector2 at = local + Offset;
      transform().SetLocalPosition(Engine::Vector3(at.x, at.y, 0.0f));
    }
  }
  if (Engine::Input::GetPointerUp() && image) image->SetEnabled(false);
}
