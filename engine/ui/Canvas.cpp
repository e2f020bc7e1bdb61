#include "engine/ui/Canvas.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/GameObject.hpp"
#include "engine/ui/RectTransform.hpp"

namespace Engine {

namespace {
// Every woken canvas of every scene, in waking order.
std::vector<Canvas*>& WokenCanvases() {
  static std::vector<Canvas*> canvases;
  return canvases;
}
}  // namespace

Canvas::Canvas() { UiLayout::StructureChanged(); }

Canvas::~Canvas() {
  WakeAll();
  UiLayout::StructureChanged();
  auto& woken = WokenCanvases();
  woken.erase(std::remove(woken.begin(), woken.end(), this), woken.end());
}

void Canvas::Awake() {
  UiLayout::StructureChanged();
  WokenCanvases().push_back(this);
}

std::vector<Canvas*> Canvas::RootCanvasesOf(const Scene& scene) {
  std::vector<Canvas*> out;
  RootCanvasesOf(scene, out);
  return out;
}

void Canvas::RootCanvasesOf(const Scene& scene, std::vector<Canvas*>& out) {
  out.clear();
  for (Canvas* c : WokenCanvases()) {
    const GameObject& o = c->gameObject();
    if (&o.scene() != &scene || !c->IsAlive() || !o.IsAlive() || !o.ActiveInHierarchy()) continue;
    if (c->IsRootCanvas()) out.push_back(c);
  }
}
void Canvas::OnDestroy() { UiLayout::StructureChanged(); }

float Canvas::ScaleFactor() const {
  const FactorInputs in{scaleMode,           Screen::Width(),    Screen::Height(),   referenceResolution.x,
                        referenceResolution.y, matchWidthOrHeight, constantScaleFactor};
  // Compared bit for bit (a NaN field is the same input as itself); the struct has no padding.
  static_assert(sizeof(FactorInputs) == 7 * 4);
  if (!factorKnown_ || std::memcmp(&in, &factorInputs_, sizeof in) != 0) {
    factorInputs_ = in;
    factor_ = WorkOutScaleFactor();
    factorKnown_ = true;
  }
  return factor_;
}

float Canvas::WorkOutScaleFactor() const {
  if (scaleMode == ScaleMode::ConstantPixelSize) return constantScaleFactor > 0.0f ? constantScaleFactor : 1.0f;
  const float w = static_cast<float>(Screen::Width()), h = static_cast<float>(Screen::Height());
  if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f) return 1.0f;
  // Blending the logarithms keeps the result symmetric: a screen twice as wide and half as tall
  // as the reference gives factor 1 at match 0.5.
  const float logWidth = std::log2(w / referenceResolution.x);
  const float logHeight = std::log2(h / referenceResolution.y);
  const float match = Math::Clamp01(matchWidthOrHeight);
  return std::exp2(logWidth + (logHeight - logWidth) * match);
}

Vector2 Canvas::Size() const {
  const float s = ScaleFactor();
  return {static_cast<float>(Screen::Width()) / s, static_cast<float>(Screen::Height()) / s};
}

Rect Canvas::GetRect() const {
  const Vector2 size = Size();
  return {-size.x * 0.5f, -size.y * 0.5f, size.x, size.y};
}

Canvas* Canvas::LinkedRoot() const {
  if (chain_.Holds(transform())) return root_;
  Canvas* root = const_cast<Canvas*>(this);
  for (const Transform* t = transform().Parent(); t; t = t->Parent())
    if (Canvas* c = t->gameObject().GetComponent<Canvas>()) root = c;
  root_ = root;
  chain_.Record(transform());
  return root_;
}

bool Canvas::IsRootCanvas() const { return LinkedRoot() == this; }

Canvas* Canvas::RootCanvas() { return LinkedRoot(); }

void Canvas::PlaceOnScreen() {
  if (!IsRootCanvas()) return;
  const float s = ScaleFactor();
  Transform& t = transform();
  t.SetLocalPosition(
      Vector3(static_cast<float>(Screen::Width()) * 0.5f, static_cast<float>(Screen::Height()) * 0.5f, 0.0f));
  t.localRotation = Math::Identity();
  t.localScale = Vector3(s, s, 1.0f);
}

// Depth first, parents before their children, in the order of the children.
void Canvas::PlanBelow(const Transform& parent, const RectTransform* known, int knownStep) {
  for (const Transform* child : parent.Children()) {
    RectTransform* rect = child->gameObject().GetComponent<RectTransform>();
    int step = LayoutStep::InOwnParentRect;
    if (rect) {
      const RectTransform::Links& links = rect->Linked();
      int outer = LayoutStep::InOwnParentRect;
      // The same rect ParentRect() gives, named by where it comes from (the links hold as long as
      // the plan does).
      if (links.ownRoot)
        outer = LayoutStep::InOwnParentRect;
      else if (known && links.parentRect == known)
        outer = knownStep;
      else if (links.parentRoot == this)
        outer = LayoutStep::InRootRect;
      else if (!links.parentRect && !links.parentRoot && !links.underScreen)
        outer = LayoutStep::InEmptyRect;
      step = static_cast<int>(plan_.size());
      plan_.push_back({rect, &rect->transform(), outer, links.ownRoot != nullptr});
      planEnd_.push_back(0);
    }
    PlanBelow(*child, rect, step);
    if (rect) planEnd_[static_cast<size_t>(step)] = static_cast<std::uint32_t>(plan_.size());
  }
}

void Canvas::WakeAll() {
  for (size_t i = 0; i < plan_.size(); ++i)
    if (!planAwake_[i]) {
      plan_[i].rect->ForgetSleep();  // alive: an element going away wakes first
      planAwake_[i] = 1;
    }
}

void Canvas::LetElementsSleep(bool allow) {
  letSleep_ = allow;
  if (!allow) WakeAll();
}

std::size_t Canvas::SleepingElements() const {
  return static_cast<std::size_t>(std::count(planAwake_.begin(), planAwake_.end(), std::uint8_t{0}));
}

void Canvas::PlanLayout(RectTransform* own) {
  WakeAll();
  planOwn_ = own;
  plan_.clear();
  planEnd_.clear();
  PlanBelow(transform(), own, LayoutStep::InCanvasRect);
  planRects_.assign(plan_.size(), Rect{});
  planAwake_.assign(plan_.size(), 1);
  planMoved_.assign(plan_.size(), 1);
  planStructure_ = UiLayout::StructureVersion();
  planHierarchy_ = Transform::HierarchyVersion();
  planSubtree_ = transform().SubtreeVersion();
  planAbove_.Record(transform());
}

bool Canvas::PlanHolds() {
  if (planStructure_ != UiLayout::StructureVersion()) return false;
  const std::uint64_t hierarchy = Transform::HierarchyVersion();
  if (planHierarchy_ == hierarchy) return true;
  // The plan depends on the subtree and on the chain above (which makes this canvas a root or
  // not): a change elsewhere leaves it as it is.
  if (!letSleep_ || transform().SubtreeVersion() != planSubtree_ || !planAbove_.Holds(transform())) return false;
  planHierarchy_ = hierarchy;
  return true;
}

void Canvas::Prefetch(const LayoutStep& step) {
  __builtin_prefetch(&step.rect->anchorMin_, 1);  // the line of every field the pass uses
  __builtin_prefetch(&step.transform->LocalPosition(), 1);
}

namespace {
bool SameRect(const Rect& a, const Rect& b) { return std::memcmp(&a, &b, sizeof(Rect)) == 0; }
}  // namespace

// Top-down, so every element reads an up-to-date parent. An element asleep is skipped unless its
// parent's rect changed in this pass; it was at rest in that rect, none of its inputs has been
// written since (that would have woken it), so laying it out would store nothing.
//
// A step's parent is an earlier step whose subtree holds it, so a parent's rect that changed can
// only reach the steps up to the end of that parent's subtree (or every step, when the canvas's
// rect changed). Past every such subtree only the steps awake are laid out, and the pass goes
// straight from one to the next: the steps asleep between them are not read at all.
void Canvas::UpdateLayout() {
  // The plan holds the canvas's own element too: a rect transform coming or going moves the version.
  if (!PlanHolds()) PlanLayout(gameObject().GetComponent<RectTransform>());
  RectTransform* rect = planOwn_;
  Rect canvasRect{};
  if (rect)
    canvasRect = rect->SyncChain();  // its GetRect()
  else
    RootCanvas()->PlaceOnScreen();
  const Rect rootRect = IsRootCanvas() ? GetRect() : Rect{};
  const bool canvasMoved = !SameRect(canvasRect, lastCanvasRect_), rootMoved = !SameRect(rootRect, lastRootRect_);
  lastCanvasRect_ = canvasRect;
  lastRootRect_ = rootRect;
  const bool letSleep = letSleep_;
  const size_t steps = plan_.size();
  const std::uint8_t* awake = planAwake_.data();
  std::uint8_t* moved = planMoved_.data();
  const std::uint32_t* ends = planEnd_.data();
  // Below here every step is looked at: its parent's rect may have changed in this pass.
  size_t reach = canvasMoved || rootMoved ? steps : 0;
  // The elements lie scattered in memory and are seldom in the cache by the time of this pass:
  // asking ahead for what the next steps awake read lets those loads overlap.
  constexpr size_t Ahead = 16;
  size_t asked = 0;  // the steps before this one were asked for (or are asleep)
  auto askAhead = [&](size_t from) {
    if (asked < from) asked = from;
    for (size_t n = 0; asked < steps && n < Ahead; ++asked)
      if (awake[asked]) {
        Prefetch(plan_[asked]);
        ++n;
      }
  };
  for (size_t i = 0; i < steps; ++i) {
    if (i >= reach) {
      // Awake flags are 0 or 1.
      const void* next = std::memchr(awake + i, 1, steps - i);
      if (!next) break;
      i = static_cast<size_t>(static_cast<const std::uint8_t*>(next) - awake);
    }
    if (i + Ahead >= asked) askAhead(i);
    const LayoutStep& step = plan_[i];
    const int outer = step.outer;
    const bool outerMoved = i >= reach                          ? false
                            : outer >= 0                        ? moved[outer] != 0
                            : outer == LayoutStep::InCanvasRect ? canvasMoved
                            : outer == LayoutStep::InRootRect   ? rootMoved
                                                                : outer == LayoutStep::InOwnParentRect;
    if (!awake[i] && !outerMoved) {
      moved[i] = 0;
      continue;
    }
    RectTransform& element = *step.rect;
    const Rect parent = outer >= 0                          ? planRects_[static_cast<size_t>(outer)]
                        : outer == LayoutStep::InCanvasRect ? canvasRect
                        : outer == LayoutStep::InRootRect   ? rootRect
                        : outer == LayoutStep::InEmptyRect  ? Rect{}
                                                            : element.ParentRect();
    Rect laid;
    if (step.ownRoot) {
      const RectTransform::Links& links = element.links_;  // looked up for the plan, and unchanged since
      element.SyncSelf(parent, links);
      laid = element.RectIn(parent, links);
    } else {
      const bool stored = element.PlaceIn(parent, *step.transform);  // a store wakes it
      laid = element.SizedIn(parent);
      if (!stored && letSleep && outer != LayoutStep::InOwnParentRect && !element.Asleep())
        element.FallAsleep(&planAwake_[i]);
    }
    const bool changed = !SameRect(laid, planRects_[i]);
    moved[i] = changed;
    if (changed && ends[i] > reach) reach = ends[i];
    planRects_[i] = laid;
  }
}

}  // namespace Engine
