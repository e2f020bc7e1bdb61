#include "game/screens/level/SeeThroughLabels.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/gameplay/controller/Game.hpp"
#include "game/gameplay/items/Item.hpp"

ScreenProjection::ScreenProjection(const Engine::Camera& camera)
    : toCamera_(glm::inverse(camera.transform().Rotation())),
      eye_(camera.transform().Position()),
      orthographic_(camera.orthographic),
      width_(static_cast<float>(camera.PixelWidth())),
      height_(static_cast<float>(camera.PixelHeight())) {
  const float halfHeight =
      camera.orthographic ? camera.orthographicSize : std::tan(camera.fieldOfView * 0.5f * Engine::Math::Deg2Rad);
  half_ = Engine::Vector2(halfHeight * camera.Aspect(), halfHeight);
}

// The camera's own steps, in its order, so that the results are the same to the last bit.
Engine::Vector3 ScreenProjection::operator()(const Engine::Vector3& world) const {
  constexpr float MinDepth = 1e-6f;
  const Engine::Vector3 local = toCamera_ * (world - eye_);
  float scale = 1.0f;
  if (!orthographic_) {
    const float d = std::fabs(local.z) < MinDepth ? (local.z < 0 ? -MinDepth : MinDepth) : local.z;
    scale = 1.0f / d;
  }
  const Engine::Vector2 ndc(local.x * scale / half_.x, local.y * scale / half_.y);
  const Engine::Vector3 viewport((ndc.x + 1.0f) * 0.5f, (ndc.y + 1.0f) * 0.5f, local.z);
  return {viewport.x * width_, viewport.y * height_, viewport.z};
}

namespace {
// The box on screen around a box in the world; false when a corner is not in front of the camera.
bool ScreenBox(const ScreenProjection& project, const Engine::Bounds& b, Engine::Rect& out) {
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  for (int i = 0; i < 8; ++i) {
    const Engine::Vector3 c((i & 1) ? b.Max().x : b.Min().x, (i & 2) ? b.Max().y : b.Min().y,
                            (i & 4) ? b.Max().z : b.Min().z);
    const Engine::Vector3 s = project(c);
    if (s.z <= 0.0f) return false;
    x0 = std::min(x0, s.x), y0 = std::min(y0, s.y), x1 = std::max(x1, s.x), y1 = std::max(y1, s.y);
  }
  out = Engine::Rect{x0, y0, x1 - x0, y1 - y0};
  return true;
}

bool Overlap(const Engine::Rect& a, const Engine::Rect& b) {
  return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
}

// The item's outline on screen: the box around its collider's corners, seen through the camera.
bool ItemBox(const ScreenProjection& project, const Item& item, Engine::Rect& out) {
  return item.collider && ScreenBox(project, item.collider->WorldBounds(), out);
}

// Whether the item's outline may reach one of the rects, from the collider's box turned with its
// object: a box around the one ItemBox measures, quicker to find for a hull of many points.
bool MayReach(const ScreenProjection& project, const Item& item, const std::vector<Engine::Rect>& rects) {
  if (!item.collider) return false;
  Engine::Rect box;
  if (!ScreenBox(project, item.collider->Engine::Collider::WorldBounds(), box)) return true;
  constexpr float Margin = 1.0f;  // pixels, far above the two boxes' rounding
  const Engine::Rect wider{box.x - Margin, box.y - Margin, box.width + 2.0f * Margin, box.height + 2.0f * Margin};
  return std::any_of(rects.begin(), rects.end(), [&](const Engine::Rect& r) { return Overlap(r, wider); });
}

struct Label {
  Engine::CanvasGroup* group;
  Engine::Rect rect;
  bool shown;
  bool covered = false;
};
}  // namespace

void SeeThroughLabels::LateUpdate() {
  // The labels first: items are looked at only while a label is shown, and only until every shown
  // label has one behind it.
  std::vector<Label> seen;
  seen.reserve(labels.size());
  size_t open = 0;
  for (const auto& ref : labels) {
    Engine::CanvasGroup* group = ref.Get();
    if (!group) continue;
    auto* rect = group->gameObject().GetComponent<Engine::RectTransform>();
    const bool shown = rect && group->gameObject().ActiveInHierarchy();
    seen.push_back({group, shown ? rect->GetScreenRect() : Engine::Rect{}, shown});
    open += shown ? 1 : 0;
  }
  const Game* game = Game::Instance();
  const Engine::Camera* camera = game && open > 0 ? Engine::Camera::Main() : nullptr;
  if (camera) {
    const ScreenProjection project(*camera);
    std::vector<Engine::Rect> uncovered;
    for (const auto& ref : game->items) {
      if (open == 0) break;
      Engine::GameObject* object = ref.Get();
      const Item* item = object && object->IsAlive() ? object->GetComponent<Item>() : nullptr;
      if (!item) continue;
      uncovered.clear();
      for (const Label& label : seen)
        if (label.shown && !label.covered) uncovered.push_back(label.rect);
      Engine::Rect box;
      if (!MayReach(project, *item, uncovered) || !ItemBox(project, *item, box)) continue;
      for (Label& label : seen)
        if (label.shown && !label.covered && Overlap(label.rect, box)) {
          label.covered = true;
          --open;
        }
    }
  }
  const float step = fadePerSecond * Engine::Time::UnscaledDeltaTime();
  for (const Label& label : seen) {
    Engine::CanvasGroup* group = label.group;
    const float target = label.covered ? fadedAlpha : 1.0f;
    group->alpha =
        group->alpha < target ? std::min(target, group->alpha + step) : std::max(target, group->alpha - step);
  }
}
