#pragma once
#include "engine/core/Component.hpp"
#include "engine/math/Math.hpp"

namespace Engine {
class Canvas;
}

// Keeps the whole design layout of a root canvas on screen, whatever the screen's shape: on a
// screen of another shape than the reference resolution, the reference grows (never shrinks) just
// enough that, with the canvas's own width/height matching, all of it fits, so the UI shrinks
// instead of being cut off. Announces every change with ReferenceResolutionChanged. For a canvas
// that matches the height this is the reference aspect ÷ the screen's on narrow screens and 1 on
// wide ones; one that matches the width grows on wide screens instead.
class AspectRatioScaler : public Engine::Component {
 public:
  Engine::Canvas* canvasScaler = nullptr;     // the canvas on the same object
  Engine::Vector2 referenceResolution{0.0f};  // the design reference, read on creation
  float referenceAspectRatio = 0.0f;          // its width ÷ height
  float currentAspectRatio = 0.0f;            // the screen's at the last rescale

  // How much the reference grows on a screen of width ÷ height `screenAspect` for a canvas whose
  // matching is `matchWidthOrHeight` (0 width … 1 height).
  static float Factor(Engine::Vector2 reference, float matchWidthOrHeight, float screenAspect);

 protected:
  void Awake() override;
  void Update() override;
};
