#pragma once
#include <optional>
#include <vector>

#include "engine/math/Math.hpp"
#include "engine/render/Screen.hpp"

namespace Engine {

class Scene;
class Canvas;
class Graphic;

// One graphic in the order the UI is drawn, with what its ancestors make of it.
struct UIGraphicEntry {
  Graphic* graphic = nullptr;
  Canvas* canvas = nullptr;      // the nearest canvas: gives the sorting order
  Canvas* rootCanvas = nullptr;  // gives the scale (canvas units to pixels)
  float alpha = 1.0f;            // product of the canvas groups' opacities
  bool blocksRaycasts = true;    // no group above has cleared the touch flag
  bool interactable = true;      // no group above forbids interaction
  bool visible = true;           // false for the graphic of a mask that does not show it
  Color tint = Color::White();   // the state tint of the control it is the target graphic of
  std::optional<Rect> clip;      // screen pixels, from the masks above
};

// Every enabled graphic on an active object below an enabled root canvas, from the bottom of the
// picture to the top: canvases by sorting order (ties by creation order), then hierarchy order
// (parents below children, earlier siblings below later ones). Brings the layout up to date first.
std::vector<UIGraphicEntry> CollectUIGraphics(Scene& scene);

// The topmost graphic that takes a touch at a screen point: a raycast target, touchable through its
// groups, inside its masks and covering the point. Null when the point is over no UI.
Graphic* RaycastUI(const std::vector<UIGraphicEntry>& entries, Vector2 screenPoint);

}  // namespace Engine
