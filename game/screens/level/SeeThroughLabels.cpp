#include "game/screens/level/SeeThroughLabels.hpp"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/gameplay/controller/Game.hpp"
#include "game/gameplay/items/Item.hpp"

ScreenProjection::ScreenProjection(const Engine::Camera& camera)
    : toWorld_(camera.transform().Rotation()),
      toCamera_(glm::inverse(toWorld_)),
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

ScreenRectReach::ScreenRectReach(const ScreenProjection& project, const Engine::Rect& rect)
    : forward_(project.toWorld_ * Engine::Vector3(0.0f, 0.0f, 1.0f)), eye_(project.eye_) {
  const Engine::Vector3 right = project.toWorld_ * Engine::Vector3(1.0f, 0.0f, 0.0f);
  const Engine::Vector3 up = project.toWorld_ * Engine::Vector3(0.0f, 1.0f, 0.0f);
  // A pixel column x is where the camera's x over depth (or x, orthographic) reaches this much.
  auto reach = [](float pixel, float pixels, float half) { return (pixel / pixels * 2.0f - 1.0f) * half; };
  const float x0 = reach(rect.xMin(), project.width_, project.half_.x);
  const float x1 = reach(rect.xMax(), project.width_, project.half_.x);
  const float y0 = reach(rect.yMin(), project.height_, project.half_.y);
  const float y1 = reach(rect.yMax(), project.height_, project.half_.y);
  if (project.orthographic_) {
    edges_[0] = {right, -x1};
    edges_[1] = {-right, x0};
    edges_[2] = {up, -y1};
    edges_[3] = {-up, y0};
  } else {
    edges_[0] = {right - x1 * forward_, 0.0f};
    edges_[1] = {x0 * forward_ - right, 0.0f};
    edges_[2] = {up - y1 * forward_, 0.0f};
    edges_[3] = {y0 * forward_ - up, 0.0f};
  }
}

bool ScreenRectReach::MayReach(const Engine::Vector3& center, const Engine::Vector3& extents) const {
  // Nearer than this, the camera's projection no longer divides by the true depth.
  constexpr float NearestDepth = 1e-3f;
  const Engine::Vector3 fromEye = center - eye_;
  if (glm::dot(forward_, fromEye) - glm::dot(glm::abs(forward_), extents) <= NearestDepth) return true;
  for (const Plane& edge : edges_)
    if (glm::dot(edge.normal, fromEye) + edge.offset - glm::dot(glm::abs(edge.normal), extents) >= 0.0f) return false;
  return true;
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

// World matrices as Transform::LocalToWorldMatrix makes them, by the same steps, keeping the last
// parent's: the foods on the table share one.
class WorldMatrices {
 public:
  Engine::Matrix4 Of(const Engine::Transform& t) {
    const Engine::Matrix4 local = glm::translate(Engine::Matrix4(1.0f), t.LocalPosition()) *
                                  glm::mat4_cast(t.localRotation) * glm::scale(Engine::Matrix4(1.0f), t.localScale);
    const Engine::Transform* parent = t.Parent();
    if (!parent) return local;
    if (parent != parent_) {
      parent_ = parent;
      parentMatrix_ = parent->LocalToWorldMatrix();
    }
    return parentMatrix_ * local;
  }

 private:
  const Engine::Transform* parent_ = nullptr;
  Engine::Matrix4 parentMatrix_{1.0f};
};

// Whether the item's outline may reach one of the labels, from the collider's box turned with its
// object: a box around the one ItemBox measures, quicker to find for a hull of many points.
bool MayReach(const Item& item, const std::vector<const ScreenRectReach*>& labels, WorldMatrices& matrices) {
  if (!item.collider) return false;
  const Engine::Bounds local = item.collider->LocalBounds();
  const Engine::Matrix4 m = matrices.Of(item.collider->transform());
  const Engine::Vector3 center(m * Engine::Vector4(local.center, 1.0f));
  const Engine::Vector3 extents = glm::abs(Engine::Vector3(m[0])) * local.extents.x +
                                  glm::abs(Engine::Vector3(m[1])) * local.extents.y +
                                  glm::abs(Engine::Vector3(m[2])) * local.extents.z;
  return std::any_of(labels.begin(), labels.end(),
                     [&](const ScreenRectReach* label) { return label->MayReach(center, extents); });
}

}  // namespace

Item* SeeThroughLabels::ItemOf(size_t index, Engine::GameObject& object) {
  if (index >= found_.size()) found_.resize(index + 1);
  FoundItem& found = found_[index];
  if (found.object.Get() == &object)
    if (Item* item = found.item.Get()) return item;
  found.object.Reset(&object);
  Item* item = object.GetComponent<Item>();
  found.item.Reset(item);
  return item;
}

void SeeThroughLabels::LateUpdate() {
  // The labels first: items are looked at only while a label is shown, and only until every shown
  // label has one behind it.
  std::vector<SeenLabel>& seen = seen_;
  seen.clear();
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
    constexpr float Margin = 1.0f;  // pixels, far above the rounding of the two ways of measuring
    for (SeenLabel& label : seen)
      if (label.shown) {
        const Engine::Rect& r = label.rect;
        label.reach.emplace(project, Engine::Rect{r.x - Margin, r.y - Margin, r.width + 2.0f * Margin,
                                                  r.height + 2.0f * Margin});
      }
    std::vector<const ScreenRectReach*>& uncovered = uncovered_;
    WorldMatrices matrices;
    for (size_t i = 0; i < game->items.size() && open > 0; ++i) {
      Engine::GameObject* object = game->items[i].Get();
      const Item* item = object && object->IsAlive() ? ItemOf(i, *object) : nullptr;
      if (!item) continue;
      uncovered.clear();
      for (const SeenLabel& label : seen)
        if (label.shown && !label.covered) uncovered.push_back(&*label.reach);
      Engine::Rect box;
      if (!MayReach(*item, uncovered, matrices) || !ItemBox(project, *item, box)) continue;
      for (SeenLabel& label : seen)
        if (label.shown && !label.covered && Overlap(label.rect, box)) {
          label.covered = true;
          --open;
        }
    }
    uncovered.clear();  // no pointer into this frame's labels is kept
  }
  const float step = fadePerSecond * Engine::Time::UnscaledDeltaTime();
  for (const SeenLabel& label : seen) {
    Engine::CanvasGroup* group = label.group;
    const float target = label.covered ? fadedAlpha : 1.0f;
    group->alpha =
        group->alpha < target ? std::min(target, group->alpha + step) : std::max(target, group->alpha - step);
  }
}
