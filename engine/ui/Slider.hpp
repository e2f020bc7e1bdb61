#pragma once
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Selectable.hpp"
#include "engine/ui/UIEvent.hpp"

namespace Engine {

// A value in a range, shown by a fill rectangle (and a handle) and set by pressing or dragging
// along the slider's own rectangle. The value always lies in the range (whole numbers when asked);
// onValueChanged hears the new value only when it really changes, also when a new range or
// wholeNumbers moves it. NaN is refused.
class Slider : public Selectable {
 public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

  UIEvent<float> onValueChanged;
  // Stretched by the slider from its parent's start up to the value (anchors are rewritten).
  Ref<RectTransform> fillRect;
  // Placed by the slider at the value along its parent (anchors are rewritten).
  Ref<RectTransform> handleRect;

  float Value() const { return value_; }
  void SetValue(float value);
  void SetValueWithoutNotify(float value);
  // The value as a fraction of the range (0 when the range is empty).
  float NormalizedValue() const;
  void SetNormalizedValue(float fraction);

  float MinValue() const { return minValue_; }
  float MaxValue() const { return maxValue_; }
  void SetMinValue(float v);
  void SetMaxValue(float v);
  void SetRange(float minValue, float maxValue);
  bool WholeNumbers() const { return wholeNumbers_; }
  void SetWholeNumbers(bool whole);
  Direction GetDirection() const { return direction_; }
  void SetDirection(Direction direction);

  // Rewrites the fill and handle anchors for the current value (setting the value does it).
  void UpdateVisuals();

 protected:
  void Awake() override { UpdateVisuals(); }
  void OnPress(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;

 private:
  float ClampValue(float v) const;
  void Set(float v, bool notify);
  void SetFromPointer(Vector2 screenPoint);

  float minValue_ = 0.0f;
  float maxValue_ = 1.0f;
  float value_ = 0.0f;
  bool wholeNumbers_ = false;
  Direction direction_ = Direction::LeftToRight;
};

}  // namespace Engine
