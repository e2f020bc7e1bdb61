#include "engine/ui/Canvas.hpp"

#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/ui/RectTransform.hpp"

namespace Engine {

float Canvas::ScaleFactor() const {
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

bool Canvas::IsRootCanvas() const {
  for (const Transform* t = transform().Parent(); t; t = t->Parent())
    if (t->gameObject().GetComponent<Canvas>()) return false;
  return true;
}

Canvas* Canvas::RootCanvas() {
  Canvas* root = this;
  for (const Transform* t = transform().Parent(); t; t = t->Parent())
    if (Canvas* c = t->gameObject().GetComponent<Canvas>()) root = c;
  return root;
}

void Canvas::PlaceOnScreen() {
  if (!IsRootCanvas()) return;
  const float s = ScaleFactor();
  Transform& t = transform();
  t.localPosition = Vector3(static_cast<float>(Screen::Width()) * 0.5f, static_cast<float>(Screen::Height()) * 0.5f, 0.0f);
  t.localRotation = Math::Identity();
  t.localScale = Vector3(s, s, 1.0f);
}

// Top-down, so every element reads an up-to-date parent.
void Canvas::SyncBelow(Transform& parent) {
  for (Transform* child : parent.Children()) {
    if (auto* rect = child->gameObject().GetComponent<RectTransform>()) rect->SyncSelf();
    SyncBelow(*child);
  }
}

void Canvas::UpdateLayout() {
  if (auto* rect = gameObject().GetComponent<RectTransform>())
    rect->SyncTransform();
  else
    RootCanvas()->PlaceOnScreen();
  SyncBelow(transform());
}

}  // namespace Engine
