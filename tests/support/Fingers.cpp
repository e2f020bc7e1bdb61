#include "tests/support/Fingers.hpp"

#include "engine/input/PointerScript.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/gameplay/items/Item.hpp"
#include "game/gameplay/launch/ItemDrag.hpp"
#include "game/scene/ItemTemplates.hpp"
#include "game/ui/Panel.hpp"

namespace TestSupport {

namespace Pointer = Engine::Testing;

void TapOn(Engine::Scene& scene, const Engine::TestClock& clock, const Engine::GameObject& element) {
  auto* rect = element.GetComponent<Engine::RectTransform>();
  ASSERT_NE(rect, nullptr) << element.name << " is not a UI element";
  Pointer::Tap(scene, clock, rect->GetScreenRect().Center());
}

Item* WaitingItem(Engine::Scene& scene) {
  for (Item* item : scene.FindObjectsOfType<Item>())
    if (item->isShotItem && !item->isStopDrag) return item;
  return nullptr;
}

void Shoot(Engine::Scene& scene, const Engine::TestClock& clock, float x, ItemDrag* drag) {
  Item* waiting = WaitingItem(scene);
  ASSERT_NE(waiting, nullptr) << "an item waits at the front";
  const Engine::Vector3 middle =
      waiting->transform().Position() + Engine::Vector3(0, ItemShapeOf(waiting->id).height * 0.5f, 0);
  Pointer::PressAtWorld(scene, clock, middle);
  if (drag) {
    ASSERT_EQ(drag->draggedObject.Get(), &waiting->gameObject()) << "picked up";
  }
  const Engine::Transform& view = Engine::Camera::Main()->transform();
  Pointer::DragTo(
      scene, clock,
      Pointer::ScreenPointOf(view.Position() + view.Forward() * ItemDrag::DragDepth + Engine::Vector3(x, 0, 0)), 12);
  clock.Frames(scene, 2);
  Pointer::Release(scene, clock);
}

bool IsVisible(const Engine::CanvasGroup* group) {
  return group && group->gameObject().ActiveInHierarchy() && group->alpha > 0.999f && group->blocksRaycasts;
}

bool IsTouchable(const Engine::CanvasGroup* group) {
  return IsVisible(group) && group->transform().localScale.x > 0.999f;
}

bool IsShown(const Panel& panel) { return IsTouchable(panel.content.Get()); }

bool IsHidden(const Panel& panel) {
  const Engine::CanvasGroup* content = panel.content.Get();
  return content && !content->gameObject().ActiveSelf();
}

}  // namespace TestSupport
