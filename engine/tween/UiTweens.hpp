#pragma once
// Tweens of UI elements. Header-only, so the tween library itself needs nothing above engine/core;
// code that includes this links engine_ui. Each tween's id is its target, and it is linked to the
// target's object (it stops safely when that object is destroyed).
#include <memory>

#include "engine/core/GameObject.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Slider.hpp"

namespace Engine::Tweens {

// The group's opacity.
inline std::shared_ptr<Tweener<float>> Fade(CanvasGroup& group, float alpha, float duration) {
  CanvasGroup* g = &group;
  auto t = To<float>([g] { return g->alpha; }, [g](float a) { g->alpha = a; }, alpha, duration);
  t->SetId(&group).SetLink(group.gameObject());
  return t;
}

// The graphic's colour opacity (an image or a text label).
inline std::shared_ptr<Tweener<float>> Fade(Graphic& graphic, float alpha, float duration) {
  Graphic* g = &graphic;
  auto t = To<float>([g] { return g->color.a; }, [g](float a) { g->color.a = a; }, alpha, duration);
  t->SetId(&graphic).SetLink(graphic.gameObject());
  return t;
}

inline std::shared_ptr<Tweener<Color>> ColorTo(Graphic& graphic, const Color& color, float duration) {
  Graphic* g = &graphic;
  auto t = To<Color>([g] { return g->color; }, [g](Color c) { g->color = c; }, color, duration);
  t->SetId(&graphic).SetLink(graphic.gameObject());
  return t;
}

inline std::shared_ptr<Tweener<Vector2>> AnchorPos(RectTransform& rect, const Vector2& anchoredPosition,
                                                   float duration) {
  RectTransform* r = &rect;
  auto t = To<Vector2>([r] { return r->AnchoredPosition(); }, [r](Vector2 p) { r->SetAnchoredPosition(p); },
                       anchoredPosition, duration);
  t->SetId(&rect).SetLink(rect.gameObject());
  return t;
}

// The slider's value (its listeners hear every change).
inline std::shared_ptr<Tweener<float>> Value(Slider& slider, float value, float duration) {
  Slider* s = &slider;
  auto t = To<float>([s] { return s->Value(); }, [s](float v) { s->SetValue(v); }, value, duration);
  t->SetId(&slider).SetLink(slider.gameObject());
  return t;
}

}  // namespace Engine::Tweens
