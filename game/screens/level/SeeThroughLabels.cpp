#include "game/screens/level/SeeThroughLabels.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/gameplay/controller/Game.hpp"
#include "game/gameplay/items/Item.hpp"

namespace {
// The item's outline on screen: the box around its collider's corners, seen through the camera.
bool ScreenBox(const Engine::Camera& camera, const Item& item, Engine::Rect& out) {
  if (!item.collider) return false;
  const Engine::Bounds b = item.collider->WorldBounds();
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  for (int i = 0; i < 8; ++i) {
    const Engine::Vector3 c((i & 1) ? b.Max().x : b.Min().x, (i & 2) ? b.Max().y : b.Min().y,
                            (i & 4) ? b.Max().z : b.Min().z);
    const Engine::Vector3 s = camera.WorldToScreenPoint(c);
    if (s.z <= 0.0f) return false;
    x0 = std::min(x0, s.x), y0 = std::min(y0, s.y), x1 = std::max(x1, s.x), y1 = std::max(y1, s.y);
  }
  out = Engine::Rect{x0, y0, x1 - x0, y1 - y0};
  return true;
}

bool Overlap(const Engine::Rect& a, const Engine::Rect& b) {
  return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
}
}  // namespace

void SeeThroughLabels::LateUpdate() {
  const Game* game = Game::Instance();
  const Engine::Camera* camera = Engine::Camera::Main();
  std::vector<Engine::Rect> foods;
  if (game && camera)
    for (const auto& ref : game->items) {
      Engine::GameObject* object = ref.Get();
      const Item* item = object && object->IsAlive() ? object->GetComponent<Item>() : nullptr;
      Engine::Rect box;
      if (item && ScreenBox(*camera, *item, box)) foods.push_back(box);
    }
  const float step = fadePerSecond * Engine::Time::UnscaledDeltaTime();
  for (const auto& ref : labels) {
    Engine::CanvasGroup* group = ref.Get();
    if (!group) continue;
    auto* rect = group->gameObject().GetComponent<Engine::RectTransform>();
    bool covered = false;
    if (rect && group->gameObject().ActiveInHierarchy()) {
      const Engine::Rect r = rect->GetScreenRect();
      covered = std::any_of(foods.begin(), foods.end(), [&](const Engine::Rect& f) { return Overlap(r, f); });
    }
    const float target = covered ? fadedAlpha : 1.0f;
    group->alpha = group->alpha < target ? std::min(target, group->alpha + step) : std::max(target, group->alpha - step);
  }
}
