#pragma once
#include <array>
#include <bit>
#include <cstdint>

#include "engine/core/Component.hpp"
#include "engine/core/Transform.hpp"
#include "engine/math/Math.hpp"
#include "engine/render/Screen.hpp"
#include "engine/ui/LayoutLinks.hpp"

namespace Engine {

class Canvas;

// The rectangle of a UI element, laid out in its parent's rectangle (the parent's RectTransform,
// or the canvas). Units are the canvas's units; below a root canvas world space is screen pixels.
//
// The anchors are fractions of the parent rectangle (0,0 its lower-left, 1,1 its upper-right);
// equal anchors pin the element to a point, different anchors stretch it with the parent. The
// pivot (fractions of the element's own rectangle) is the point that anchoredPosition places,
// relative to the anchor reference point, and that scale and rotation turn about. The element's
// size is the anchors' span of the parent plus sizeDelta.
//
// The element's Transform carries its pose: localPosition is kept in step with anchoredPosition
// (each layout writes it), and localScale / localRotation scale and turn the rectangle. Moving the
// transform directly (a tween of its position, SetParent) is taken over into anchoredPosition at
// the next layout; if both were changed since then, the transform wins. The fields as they are when
// the component wakes (after a build batch has set them) place it first.
//
// An element whose layout found nothing to change sleeps: the frame's pass skips it until one of
// its inputs is written (a field, its transform's local position, its parent's rect, the plan),
// which wakes it at once. It only sleeps where a pass would change nothing, so every read sees
// what it would see had it been laid out.
class RectTransform : public Component, private Transform::PositionWatch {
 public:
  RectTransform();
  ~RectTransform() override;

  // The layout fields (see above); every write goes through a setter or the operations below.
  Vector2 AnchorMin() const { return anchorMin_; }
  Vector2 AnchorMax() const { return anchorMax_; }
  Vector2 Pivot() const { return pivot_; }
  Vector2 AnchoredPosition() const { return anchoredPosition_; }
  Vector2 SizeDelta() const { return sizeDelta_; }
  void SetAnchorMin(Vector2 anchor) {
    anchorMin_ = anchor;
    Written();
  }
  void SetAnchorMax(Vector2 anchor) {
    anchorMax_ = anchor;
    Written();
  }
  void SetPivot(Vector2 pivotPoint) {
    pivot_ = pivotPoint;
    Written();
  }
  void SetAnchoredPosition(Vector2 position) {
    anchoredPosition_ = position;
    Written();
  }
  void SetSizeDelta(Vector2 size) {
    sizeDelta_ = size;
    Written();
  }

  // Fills the parent: anchors at the corners, no offsets.
  void Stretch();
  // Pins to one point of the parent with a fixed size.
  void Pin(Vector2 anchor, Vector2 size, Vector2 position = Vector2(0.0f), Vector2 pivotPoint = Vector2(0.5f));

  // Edges relative to the anchors: lower-left and upper-right corner offsets.
  Vector2 OffsetMin() const { return anchoredPosition_ - sizeDelta_ * pivot_; }
  Vector2 OffsetMax() const { return anchoredPosition_ + sizeDelta_ * (Vector2(1.0f) - pivot_); }
  void SetOffsetMin(Vector2 offset);
  void SetOffsetMax(Vector2 offset);

  // The element's size in canvas units.
  Vector2 Size() const;
  // The rectangle in the element's own space, whose origin is the pivot.
  Rect GetRect() const;
  // The four corners in world space (screen pixels below a root canvas), in the order lower-left,
  // upper-left, upper-right, lower-right; they follow scale and rotation.
  std::array<Vector3, 4> GetWorldCorners();
  // The screen-aligned bounds of the world corners, in screen pixels.
  Rect GetScreenRect();
  // The same, and in `rect` the rectangle in the element's own space the corners were taken from
  // (what GetRect() answers then).
  Rect GetScreenRect(Rect& rect);

  // Whether a screen point falls on the rectangle (following scale and rotation).
  bool ContainsScreenPoint(Vector2 screenPoint);
  // The point of the element's own plane under a screen point, in its own space; false when the
  // element is seen edge-on or has zero scale.
  bool ScreenPointToLocal(Vector2 screenPoint, Vector2& local);
  // A point of the element's own space on screen.
  Vector2 LocalToScreen(Vector2 local);

  // The parent's rectangle, in the parent's own space (the canvas's rect, the parent element's
  // rect, the whole screen for a rect without UI parent, or an empty one under a plain object).
  Rect ParentRect() const;
  // The nearest canvas above (nested or root), and the root one; null outside any canvas.
  Canvas* GetCanvas() const;
  Canvas* RootCanvas() const;

  // Brings the transform of this element (and of its UI ancestors first) in step with the layout.
  void SyncTransform();

 protected:
  // Lays itself out at once, so a move of the transform right after creation is kept.
  void Awake() override;
  void OnDestroy() override;

 private:
  friend class Canvas;
  // Who this element lays out in, found once per change of the hierarchy above (see LayoutLinks).
  struct Links {
    Canvas* ownRoot = nullptr;            // a root canvas on this very object owns the geometry
    bool underScreen = false;             // no parent: the whole screen
    Canvas* parentRoot = nullptr;         // the parent holds a root canvas
    RectTransform* parentRect = nullptr;  // else the parent's element, if it has one
    Canvas* canvas = nullptr;             // nearest canvas, this object included
    Canvas* root = nullptr;
  };
  const Links& Linked() const;
  Canvas* OwnRootCanvas() const { return Linked().ownRoot; }
  // The layout steps for a parent rect already known, with the links already looked up.
  Rect RectIn(const Rect& parent, const Links& links) const;
  void SyncSelf(const Rect& parent, const Links& links);
  // The two steps for an element that is not itself a root canvas, `t` being its transform (the
  // frame's layout pass calls them back to back, with the transform at hand). PlaceIn answers
  // whether it stored anything: when not, the element is at rest in this parent rect.
  bool PlaceIn(const Rect& parent, Transform& t) {
    const Vector3& local = t.LocalPosition();
    const Vector2 anchorPoint = anchorMin_ + (anchorMax_ - anchorMin_) * pivot_;
    const Vector2 reference(parent.x + parent.width * anchorPoint.x, parent.y + parent.height * anchorPoint.y);
    bool stored = false;
    if (synced_ && (local.x != lastWritten_.x || local.y != lastWritten_.y)) {
      anchoredPosition_ = Vector2(local.x, local.y) - reference;
      stored = true;
    }
    const Vector2 placed(reference.x + anchoredPosition_.x, reference.y + anchoredPosition_.y);
    // Only what differs (bit for bit) is stored: the lines of an element at rest, most of them
    // every frame, stay clean and need no writing back.
    if (!SameBits(local.x, placed.x) || !SameBits(local.y, placed.y)) {
      t.SetLocalPosition(Vector3(placed, local.z));
      stored = true;
    }
    if (!SameBits(lastWritten_.x, placed.x) || !SameBits(lastWritten_.y, placed.y)) {
      lastWritten_ = placed;
      stored = true;
    }
    if (!synced_) {
      synced_ = true;
      stored = true;
    }
    if (stored) Written();
    return stored;
  }
  static bool SameBits(float a, float b) { return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b); }
  Rect SizedIn(const Rect& parent) const {
    const Vector2 size = Vector2(parent.width, parent.height) * (anchorMax_ - anchorMin_) + sizeDelta_;
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
  }
  // Brings the chain in step, parents first, and answers this element's GetRect(): each element's
  // rect is worked out once on the way down (the same steps as GetRect's own walk up the chain).
  Rect SyncChain();

  // Sleeping (see above). While asleep, sleepFlag_ points at the plan's flag for this element
  // (cleared to 0 when it fell asleep) and the transform's watch is this element; waking sets the
  // flag to 1 and drops both. The plan drops them itself before it is rebuilt or goes away.
  void Written() {
    if (sleepFlag_) [[unlikely]]
      WakeUp();
  }
  void WakeUp();
  bool Asleep() const { return sleepFlag_ != nullptr; }
  // Falls asleep on the plan's flag; false (and stays awake) when the transform is watched by
  // something else.
  bool FallAsleep(std::uint8_t* flag);
  // The plan forgets this element's sleep without touching its flag.
  void ForgetSleep();
  void LocalPositionWritten() override { WakeUp(); }

  // Everything the frame's layout pass reads and writes of an element (these fields and its last
  // written position) lies in one cache line.
  alignas(64) Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  Vector2 anchoredPosition_{0.0f, 0.0f};
  Vector2 sizeDelta_{100.0f, 100.0f};
  Vector2 lastWritten_{0.0f};
  bool synced_ = false;
  std::uint8_t* sleepFlag_ = nullptr;
  mutable UiLayout::AncestorChain chain_;
  mutable Links links_;
};

}  // namespace Engine
