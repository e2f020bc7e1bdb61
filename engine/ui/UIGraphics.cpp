#include "engine/ui/UIGraphics.hpp"

#include <algorithm>

#include "engine/core/Scene.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Mask.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Selectable.hpp"

namespace Engine {

namespace {

struct Walk {
  std::vector<UIGraphicEntry>& out;
  Canvas* root;

  std::optional<Rect> Intersect(const std::optional<Rect>& a, const Rect& b) const {
    if (!a) return b;
    const float x0 = std::max(a->xMin(), b.xMin()), y0 = std::max(a->yMin(), b.yMin());
    const float x1 = std::min(a->xMax(), b.xMax()), y1 = std::min(a->yMax(), b.yMax());
    return Rect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
  }

  void Visit(GameObject& object, Canvas* canvas, CanvasGroup::State state, std::optional<Rect> clip) {
    if (!object.ActiveSelf() || !object.IsAlive()) return;
    if (Canvas* own = object.GetComponent<Canvas>()) {
      if (!own->Enabled()) return;
      canvas = own;
    }
    for (CanvasGroup* group : object.GetComponents<CanvasGroup>()) state = group->Apply(state);

    const Mask* mask = object.GetComponent<Mask>();
    const bool masking = mask && mask->Enabled();
    RectTransform* rect = object.GetComponent<RectTransform>();
    std::optional<Rect> childClip = clip;
    if (masking && rect) childClip = Intersect(clip, rect->GetScreenRect());

    if (rect) {
      for (Graphic* graphic : object.GetComponents<Graphic>()) {
        if (!graphic->Enabled() || !graphic->IsAlive()) continue;
        UIGraphicEntry e;
        e.graphic = graphic;
        e.canvas = canvas;
        e.rootCanvas = root;
        e.alpha = state.alpha;
        e.blocksRaycasts = state.blocksRaycasts;
        e.interactable = state.interactable;
        e.visible = !(masking && !mask->showMaskGraphic);
        e.clip = childClip;
        if (Selectable* control = object.GetComponent<Selectable>(); control && control->TargetGraphic() == graphic)
          e.tint = control->CurrentTint();
        out.push_back(e);
      }
    }
    for (Transform* child : object.transform().Children()) Visit(child->gameObject(), canvas, state, childClip);
  }
};

}  // namespace

std::vector<UIGraphicEntry> CollectUIGraphics(Scene& scene) {
  std::vector<UIGraphicEntry> entries;
  for (Canvas* canvas : scene.FindObjectsOfType<Canvas>()) {
    if (!canvas->Enabled() || !canvas->IsRootCanvas()) continue;
    canvas->UpdateLayout();
    Walk walk{entries, canvas};
    const Transform* parent = canvas->transform().Parent();
    const CanvasGroup::State above = parent ? CanvasGroup::StateOf(parent->gameObject()) : CanvasGroup::State{};
    walk.Visit(canvas->gameObject(), canvas, above, std::nullopt);
  }
  std::stable_sort(entries.begin(), entries.end(), [](const UIGraphicEntry& a, const UIGraphicEntry& b) {
    return a.canvas->sortingOrder < b.canvas->sortingOrder;
  });
  return entries;
}

Graphic* RaycastUI(const std::vector<UIGraphicEntry>& entries, Vector2 p) {
  for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
    if (!it->blocksRaycasts || !it->graphic->raycastTarget) continue;
    if (it->clip &&
        !(p.x >= it->clip->xMin() && p.x <= it->clip->xMax() && p.y >= it->clip->yMin() && p.y <= it->clip->yMax()))
      continue;
    if (it->graphic->Raycast(p)) return it->graphic;
  }
  return nullptr;
}

}  // namespace Engine
