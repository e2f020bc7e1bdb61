#pragma once
#include "engine/core/Component.hpp"
#include "engine/render/Screen.hpp"

namespace Engine {
class Canvas;
class RectTransform;
}  // namespace Engine

struct ReferenceResolutionChanged;

// Fits its own rectangle (stretched over its parent) to the screen's safe area, free of notches
// and rounded corners, on every ReferenceResolutionChanged; the scaler announces the first one on
// its first frame, and again whenever the safe area itself changes on a screen of the same shape
// (a phone turned the other way round has its notch on the other side). The offsets are in units of the canvas above,
// whose size is taken as it is laid out now, so they stay right on screens wider than the reference as well as
// narrower.
class SafeArea : public Engine::Component {
 public:
  Engine::Canvas* canvasScaler = nullptr;          // the root canvas above (found on creation)
  Engine::RectTransform* rectTransform = nullptr;  // own rectangle

  // The corner offsets for a canvas of `canvasSize` units on a `screenWidth` × `screenHeight`
  // screen with safe area `safe` (pixels, origin bottom-left).
  static void Offsets(Engine::Vector2 canvasSize, float screenWidth, float screenHeight, const Engine::Rect& safe,
                      Engine::Vector2& offsetMin, Engine::Vector2& offsetMax);

  void Rescale();
  void OnReferenceResolutionChanged(const ReferenceResolutionChanged& record);

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  Engine::Rect fittedArea{-1.0f, -1.0f, 0.0f, 0.0f};  // the safe area at the last fit
  int fittedWidth = 0, fittedHeight = 0;
};
