#include "game/presentation/camera/NotchSimulation.hpp"

#include <algorithm>

#include "engine/render/Screen.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"

namespace {
// Pins a bar across the whole width of the canvas, `pixels` high, at the top or the bottom.
void Place(Engine::RectTransform* bar, int pixels, bool top) {
  if (!bar) return;
  const Engine::Canvas* canvas = bar->RootCanvas();
  const float unitsPerPixel = canvas && canvas->ScaleFactor() > 0.0f ? 1.0f / canvas->ScaleFactor() : 1.0f;
  const Engine::Vector2 anchor(0.5f, top ? 1.0f : 0.0f);
  bar->SetAnchorMin(Engine::Vector2(0.0f, anchor.y));
  bar->SetAnchorMax(Engine::Vector2(1.0f, anchor.y));
  bar->SetPivot(anchor);
  bar->SetAnchoredPosition(Engine::Vector2(0.0f));
  bar->SetSizeDelta(Engine::Vector2(0.0f, static_cast<float>(pixels) * unitsPerPixel));
}
}  // namespace

void NotchSimulation::Update() {
  const int width = Engine::Screen::Width(), height = Engine::Screen::Height();
  const int top = std::clamp(insetTop, 0, height), bottom = std::clamp(insetBottom, 0, height - top);
  const Engine::Rect safe{0.0f, static_cast<float>(bottom), static_cast<float>(width),
                          static_cast<float>(height - top - bottom)};
  if (Engine::Screen::SafeArea() != safe) Engine::Screen::SetSafeArea(safe);
  Place(topBar, top, true);
  Place(bottomBar, bottom, false);
}
