#include "game/presentation/camera/AspectRatioScaler.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/render/Screen.hpp"
#include "engine/ui/Canvas.hpp"
#include "game/framework/events/SystemRecords.hpp"

float AspectRatioScaler::Factor(Engine::Vector2 reference, float matchWidthOrHeight, float screenAspect) {
  if (reference.x <= 0.0f || reference.y <= 0.0f || screenAspect <= 0.0f) return 1.0f;
  // With a screen of height 1: u, v = how many pixels per unit the width and the height ask for.
  // The canvas scales by u^(1-m) v^m; the reference fits when neither side then exceeds the
  // screen, which one of the two ratios below always reaches, so the factor is never below 1.
  const double m = std::clamp(static_cast<double>(matchWidthOrHeight), 0.0, 1.0);
  const double u = screenAspect / reference.x, v = 1.0 / reference.y;
  const double scale = std::pow(u, 1.0 - m) * std::pow(v, m);
  return static_cast<float>(std::max({scale / u, scale / v, 1.0}));
}

void AspectRatioScaler::Awake() {
  if (!canvasScaler) canvasScaler = gameObject().GetComponent<Engine::Canvas>();
  if (!canvasScaler) return;
  referenceResolution = canvasScaler->referenceResolution;
  referenceAspectRatio = referenceResolution.y > 0.0f ? referenceResolution.x / referenceResolution.y : 0.0f;
}

void AspectRatioScaler::Update() {
  if (!canvasScaler) return;
  const float aspect = static_cast<float>(Engine::Screen::Width()) / static_cast<float>(Engine::Screen::Height());
  if (aspect == currentAspectRatio) return;
  currentAspectRatio = aspect;
  canvasScaler->referenceResolution =
      referenceResolution * Factor(referenceResolution, canvasScaler->matchWidthOrHeight, aspect);
  ReferenceResolutionChanged().Invoke();
}
