#include "engine/ui/RectTransform.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/ui/Canvas.hpp"

namespace Engine {

void RectTransform::Stretch() {
  anchorMin_ = Vector2(0.0f);
  anchorMax_ = Vector2(1.0f);
  anchoredPosition_ = Vector2(0.0f);
  sizeDelta_ = Vector2(0.0f);
  Written();
}

void RectTransform::Pin(Vector2 anchor, Vector2 size, Vector2 position, Vector2 pivotPoint) {
  anchorMin_ = anchorMax_ = anchor;
  sizeDelta_ = size;
  anchoredPosition_ = position;
  pivot_ = pivotPoint;
  Written();
}

void RectTransform::SetOffsetMin(Vector2 offset) {
  const Vector2 change = offset - OffsetMin();
  sizeDelta_ -= change;
  anchoredPosition_ += change * (Vector2(1.0f) - pivot_);
  Written();
}

void RectTransform::SetOffsetMax(Vector2 offset) {
  const Vector2 change = offset - OffsetMax();
  sizeDelta_ += change;
  anchoredPosition_ += change * pivot_;
  Written();
}

RectTransform::RectTransform() { UiLayout::StructureChanged(); }
RectTransform::~RectTransform() {
  WakeUp();  // neither the plan nor the transform may keep pointing here
  UiLayout::StructureChanged();
}

void RectTransform::WakeUp() {
  if (!sleepFlag_) return;
  *sleepFlag_ = 1;
  ForgetSleep();
}

void RectTransform::ForgetSleep() {
  sleepFlag_ = nullptr;
  Transform& t = transform();
  if (t.Watch() == this) t.SetWatch(nullptr);
}

bool RectTransform::FallAsleep(std::uint8_t* flag) {
  Transform& t = transform();
  if (t.Watch() && t.Watch() != this) return false;
  t.SetWatch(this);
  sleepFlag_ = flag;
  *flag = 0;
  return true;
}

void RectTransform::Awake() {
  UiLayout::StructureChanged();
  SyncTransform();
}

void RectTransform::OnDestroy() { UiLayout::StructureChanged(); }

const RectTransform::Links& RectTransform::Linked() const {
  const Transform& self = transform();
  if (chain_.Holds(self)) return links_;
  Links l;
  if (Canvas* own = gameObject().GetComponent<Canvas>(); own && own->IsRootCanvas()) l.ownRoot = own;
  if (const Transform* parent = self.Parent()) {
    const GameObject& p = parent->gameObject();
    if (Canvas* c = p.GetComponent<Canvas>(); c && c->IsRootCanvas())
      l.parentRoot = c;
    else
      l.parentRect = p.GetComponent<RectTransform>();
  } else {
    l.underScreen = true;
  }
  for (const Transform* t = &self; t; t = t->Parent())
    if (Canvas* c = t->gameObject().GetComponent<Canvas>()) {
      l.canvas = c;
      break;
    }
  l.root = l.canvas ? l.canvas->RootCanvas() : nullptr;
  links_ = l;
  chain_.Record(self);
  return links_;
}

Rect RectTransform::ParentRect() const {
  const Links& l = Linked();
  if (l.underScreen) return {0.0f, 0.0f, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
  if (l.parentRoot) return l.parentRoot->GetRect();
  if (l.parentRect) return l.parentRect->GetRect();
  return {};
}

Vector2 RectTransform::Size() const {
  if (Canvas* c = OwnRootCanvas()) return c->Size();
  const Rect parent = ParentRect();
  return Vector2(parent.width, parent.height) * (anchorMax_ - anchorMin_) + sizeDelta_;
}

Rect RectTransform::RectIn(const Rect& parent, const Links& links) const {
  if (links.ownRoot) return links.ownRoot->GetRect();
  return SizedIn(parent);
}

Rect RectTransform::GetRect() const {
  const Links& links = Linked();
  if (links.ownRoot) return links.ownRoot->GetRect();
  return RectIn(ParentRect(), links);
}

Canvas* RectTransform::GetCanvas() const { return Linked().canvas; }

Canvas* RectTransform::RootCanvas() const { return Linked().root; }

void RectTransform::SyncSelf(const Rect& parent, const Links& links) {
  if (links.ownRoot) {
    links.ownRoot->PlaceOnScreen();
    return;
  }
  PlaceIn(parent, transform());
}

// Parents first, nearest last: each lays out in its parent's rect as just synced.
Rect RectTransform::SyncChain() {
  const Links& l = Linked();
  if (l.ownRoot) {
    l.ownRoot->PlaceOnScreen();
    return l.ownRoot->GetRect();
  }
  Rect parent{};  // no UI parent and not under the screen: an empty rect (see ParentRect)
  if (l.underScreen) {
    parent = {0.0f, 0.0f, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
  } else if (l.parentRoot) {
    l.parentRoot->PlaceOnScreen();
    parent = l.parentRoot->GetRect();
  } else if (l.parentRect) {
    parent = l.parentRect->SyncChain();
  }
  PlaceIn(parent, transform());
  return SizedIn(parent);
}

void RectTransform::SyncTransform() { SyncChain(); }

namespace {
std::array<Vector3, 4> CornersOf(const Rect& r, const Matrix4& m) {
  auto at = [&](float x, float y) { return Vector3(m * Vector4(x, y, 0.0f, 1.0f)); };
  return {at(r.xMin(), r.yMin()), at(r.xMin(), r.yMax()), at(r.xMax(), r.yMax()), at(r.xMax(), r.yMin())};
}
}  // namespace

std::array<Vector3, 4> RectTransform::GetWorldCorners() {
  const Rect r = SyncChain();
  return CornersOf(r, transform().LocalToWorldMatrix());
}

Rect RectTransform::GetScreenRect() {
  Rect rect;
  return GetScreenRect(rect);
}

Rect RectTransform::GetScreenRect(Rect& rect) {
  rect = SyncChain();
  const auto corners = CornersOf(rect, transform().LocalToWorldMatrix());
  Vector2 lo(corners[0]), hi(corners[0]);
  for (const Vector3& c : corners) {
    lo = glm::min(lo, Vector2(c));
    hi = glm::max(hi, Vector2(c));
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

bool RectTransform::ScreenPointToLocal(Vector2 screenPoint, Vector2& local) {
  SyncTransform();
  // The screen looks along +z: intersect that ray with the element's plane (z = 0 in its space).
  const Matrix4 toWorld = transform().LocalToWorldMatrix();
  if (std::fabs(glm::determinant(toWorld)) < 1e-12f) return false;  // scaled to nothing
  const Matrix4 toLocal = glm::inverse(toWorld);
  const Vector3 origin = Vector3(toLocal * Vector4(screenPoint.x, screenPoint.y, 0.0f, 1.0f));
  const Vector3 direction = Vector3(toLocal * Vector4(0.0f, 0.0f, 1.0f, 0.0f));
  if (!std::isfinite(origin.x) || !std::isfinite(origin.y) || std::fabs(direction.z) < 1e-6f) return false;
  const float t = -origin.z / direction.z;
  const Vector3 p = origin + direction * t;
  if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
  local = Vector2(p.x, p.y);
  return true;
}

bool RectTransform::ContainsScreenPoint(Vector2 screenPoint) {
  Vector2 local;
  if (!ScreenPointToLocal(screenPoint, local)) return false;
  const Rect r = GetRect();
  // Closed on every edge, so a rectangle filling the screen also takes its last pixel row.
  return local.x >= r.xMin() && local.x <= r.xMax() && local.y >= r.yMin() && local.y <= r.yMax();
}

Vector2 RectTransform::LocalToScreen(Vector2 local) {
  SyncTransform();
  return Vector2(transform().LocalToWorldMatrix() * Vector4(local.x, local.y, 0.0f, 1.0f));
}

}  // namespace Engine
