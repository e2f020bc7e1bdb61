#pragma once
#include <memory>

#include "engine/core/Component.hpp"
#include "engine/tween/Sequence.hpp"
#include "engine/ui/Slider.hpp"
#include "game/ui/Counter.hpp"

// Drives a slider towards a new value and, when a Counter sits with it, sets that counter in step to
// the value truncated toward zero. Values are in the slider's own units (its range is its own setup).
// OnAnimationFinished runs whenever a Set has reached its value, at once when there is nothing to
// animate. Subclasses override Awake and OnDestroy and call the base first.
class ProgressBar : public Engine::Component {
 public:
  float animationDuration = 0.5f;  // seconds

  // Jump to the value.
  void Initialize(float newValue);
  // Animate to the value, then OnAnimationFinished.
  void Set(float newValue);

  float CurrentValue() const { return currentValue; }
  float AnimatedValue() const { return animatedValue; }
  Engine::Slider* GetSlider() const { return slider.Get(); }
  Counter* GetCounter() const { return counter.Get(); }

  // The counter's number for a bar value: truncated toward zero, and kept within int (NaN gives 0).
  static int CounterValue(float value);

 protected:
  void Awake() override;
  void OnDestroy() override {}
  virtual void OnAnimationFinished() {}

  Engine::Ref<Engine::Slider> slider;
  Engine::Ref<Counter> counter;
  std::shared_ptr<Engine::Sequence> animationSequence;
  float animatedValue = 0.0f;
  float currentValue = 0.0f;
};
