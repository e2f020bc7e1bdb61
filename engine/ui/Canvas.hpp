#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/math/Math.hpp"
#include "engine/render/Screen.hpp"
#include "engine/ui/LayoutLinks.hpp"

namespace Engine {

class RectTransform;
class Scene;

// The root of a UI tree, drawn over the 3D picture and covering the whole screen. World space
// below a canvas is screen pixels (origin bottom-left, y up); the canvas's own units are reference
// units, so a layout made for the reference resolution fits any screen: one canvas unit is
// ScaleFactor() screen pixels. A root canvas owns its object's transform (placed at the screen
// centre, scaled by the factor); give its object no parent.
//
// A canvas below another canvas is nested: it takes its place and size from its own RectTransform
// like any element, and only gives its subtree its own sortingOrder (a panel drawn above others).
// Disabling a canvas hides its subtree and takes it out of hit tests.
class Canvas : public Component {
 public:
  Canvas();
  ~Canvas() override;

  enum class ScaleMode {
    ConstantPixelSize,   // one canvas unit is constantScaleFactor pixels
    ScaleWithScreenSize  // scaled so the reference resolution fits the screen (see matchWidthOrHeight)
  };

  ScaleMode scaleMode = ScaleMode::ScaleWithScreenSize;
  // The screen size the layout was made for (portrait phone).
  Vector2 referenceResolution{1080.0f, 1920.0f};
  // 0: the canvas width always equals the reference width; 1: the height does; between: a blend
  // on a logarithmic scale.
  float matchWidthOrHeight = 0.0f;
  float constantScaleFactor = 1.0f;
  // Canvases with a higher order are drawn above and hit first; equal orders go by creation order.
  int sortingOrder = 0;

  // Screen pixels per canvas unit for the current screen.
  float ScaleFactor() const;
  // The canvas size in canvas units (the screen size divided by the factor).
  Vector2 Size() const;
  // The canvas rectangle in its own space (centred on its pivot, canvas units).
  Rect GetRect() const;

  bool IsRootCanvas() const;
  // The topmost canvas above (or this one).
  Canvas* RootCanvas();

  // Places a root canvas on the screen and brings every rect below it up to date. Geometry
  // queries do this lazily for their own chain; the UI event system does it once per frame.
  void UpdateLayout();
  // Only the root placement (cheap); called by the rects below before they read their parent.
  void PlaceOnScreen();

  // The root canvases of a scene that are on active objects and not being destroyed, in the order
  // they woke; a scan of the scene's components would cost far more every frame.
  static std::vector<Canvas*> RootCanvasesOf(const Scene& scene);
  // The same into `out` (cleared first), which keeps its storage from call to call.
  static void RootCanvasesOf(const Scene& scene, std::vector<Canvas*>& out);

  // Whether the layout lets elements at rest sleep (see RectTransform) and keeps its plan through
  // changes of the hierarchy elsewhere; on unless switched off, which wakes every element, lays
  // out every element every pass and replans at any change of the hierarchy (to compare against).
  void LetElementsSleep(bool allow);
  // How many elements of the plan sleep now.
  std::size_t SleepingElements() const;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  // The elements below in the order they are laid out (parents first), found once per change of
  // the hierarchy or of the UI's structure: each lays out in the rect of an earlier step (its
  // parent's element), in the rect of this canvas's own element (below a nested canvas), in this
  // root canvas's rect, in an empty rect (below a plain object), or in its own ParentRect().
  struct LayoutStep {
    static constexpr int InCanvasRect = -1, InOwnParentRect = -2, InRootRect = -3, InEmptyRect = -4;
    RectTransform* rect;
    Transform* transform;  // its transform
    int outer;       // the index of an earlier step, or one of the above
    bool ownRoot;    // a root canvas on the element's own object
  };
  static void Prefetch(const LayoutStep& step);
  void PlanLayout(RectTransform* own);
  // Whether the plan still holds: no canvas or element has come or gone, and the hierarchy has
  // not changed at or above this canvas.
  bool PlanHolds();
  // Every sleeping element of the plan forgets its sleep (before the plan changes or goes away).
  void WakeAll();
  void PlanBelow(const Transform& parent, const RectTransform* known, int knownStep);
  // The root canvas above, looked up once per change of the hierarchy above (see LayoutLinks).
  Canvas* LinkedRoot() const;

  // The factor for the inputs it was last worked out from (it is a function of these alone):
  // asked for several times per canvas per frame, and its logarithms are dear.
  struct FactorInputs {
    ScaleMode mode;
    int width, height;
    float referenceX, referenceY, match, constant;
  };
  mutable FactorInputs factorInputs_{};
  mutable float factor_ = 0.0f;
  mutable bool factorKnown_ = false;
  float WorkOutScaleFactor() const;

  mutable UiLayout::AncestorChain chain_;
  mutable Canvas* root_ = nullptr;
  std::vector<LayoutStep> plan_;
  std::vector<Rect> planRects_;  // each step's rect in the current pass
  // Per step: 1 when the next pass lays it out, 0 while it sleeps (its element sets it back to 1
  // on any write of its inputs).
  std::vector<std::uint8_t> planAwake_;
  std::vector<std::uint8_t> planMoved_;     // per step: its rect changed in the current pass
  // Per step: the index just past its subtree (the steps of the elements below it, which follow it
  // in the plan): where a change of its rect can reach.
  std::vector<std::uint32_t> planEnd_;
  Rect lastCanvasRect_{}, lastRootRect_{};  // the rects the last pass laid the outer steps in
  bool letSleep_ = true;
  RectTransform* planOwn_ = nullptr;  // the element on the canvas's own object, if any
  std::uint64_t planStructure_ = 0, planHierarchy_ = 0, planSubtree_ = 0;
  UiLayout::AncestorChain planAbove_;  // the canvas's ancestors when planned
};

}  // namespace Engine
