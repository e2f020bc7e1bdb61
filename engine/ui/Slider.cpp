#include "engine/ui/Slider.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.hpp"

namespace Engine {

float Slider::ClampValue(float v) const {
  const float lo = std::min(minValue_, maxValue_), hi = std::max(minValue_, maxValue_);
  v = Math::Clamp(v, lo, hi);
  if (wholeNumbers_) v = Math::Clamp(std::round(v), std::ceil(lo), std::floor(hi));
  return v;
}

void Slider::Set(float v, bool notify) {
  if (std::isnan(v)) return;
  v = ClampValue(v);
  const bool changed = v != value_;
  value_ = v;
  UpdateVisuals();
  if (changed && notify) onValueChanged.Invoke(v);
}

void Slider::SetValue(float value) { Set(value, true); }
void Slider::SetValueWithoutNotify(float value) { Set(value, false); }

float Slider::NormalizedValue() const {
  if (minValue_ == maxValue_) return 0.0f;
  return Math::Clamp01((value_ - minValue_) / (maxValue_ - minValue_));
}

void Slider::SetNormalizedValue(float fraction) {
  if (std::isnan(fraction)) return;
  SetValue(minValue_ + (maxValue_ - minValue_) * Math::Clamp01(fraction));
}

void Slider::SetMinValue(float v) { SetRange(v, maxValue_); }
void Slider::SetMaxValue(float v) { SetRange(minValue_, v); }

void Slider::SetRange(float minValue, float maxValue) {
  if (std::isnan(minValue) || std::isnan(maxValue)) return;
  minValue_ = minValue;
  maxValue_ = maxValue;
  Set(value_, true);
}

void Slider::SetWholeNumbers(bool whole) {
  wholeNumbers_ = whole;
  Set(value_, true);
}

void Slider::SetDirection(Direction direction) {
  direction_ = direction;
  UpdateVisuals();
}

void Slider::UpdateVisuals() {
  const float n = NormalizedValue();
  const bool horizontal = direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft;
  const bool reversed = direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom;
  const int axis = horizontal ? 0 : 1;
  if (RectTransform* fill = fillRect.Get()) {
    Vector2 lo(0.0f), hi(1.0f);
    if (reversed)
      lo[axis] = 1.0f - n;
    else
      hi[axis] = n;
    fill->SetAnchorMin(lo);
    fill->SetAnchorMax(hi);
  }
  if (RectTransform* handle = handleRect.Get()) {
    Vector2 lo(0.0f), hi(1.0f);
    lo[axis] = hi[axis] = reversed ? 1.0f - n : n;
    handle->SetAnchorMin(lo);
    handle->SetAnchorMax(hi);
  }
}

void Slider::SetFromPointer(Vector2 screenPoint) {
  auto* own = gameObject().GetComponent<RectTransform>();
  Vector2 local;
  if (!own || !own->ScreenPointToLocal(screenPoint, local)) return;
  const Rect r = own->GetRect();
  const bool horizontal = direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft;
  const float length = horizontal ? r.width : r.height;
  if (length <= 0.0f) return;
  float fraction = horizontal ? (local.x - r.x) / r.width : (local.y - r.y) / r.height;
  if (direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom) fraction = 1.0f - fraction;
  SetNormalizedValue(fraction);
}

void Slider::OnPress(const PointerEvent& event) { SetFromPointer(event.position); }
void Slider::OnDrag(const PointerEvent& event) { SetFromPointer(event.position); }

}  // namespace Engine
