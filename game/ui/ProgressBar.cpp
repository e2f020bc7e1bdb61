#include "game/ui/ProgressBar.hpp"

#include <cmath>
#include <limits>

#include "engine/core/GameObject.hpp"
#include "engine/tween/Tweens.hpp"

using namespace Engine;

int ProgressBar::CounterValue(float value) {
  if (std::isnan(value)) return 0;
  const double t = std::trunc(static_cast<double>(value));
  // A plain cast of a value outside int is undefined; clamp instead.
  if (t >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  if (t <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  return static_cast<int>(t);
}

void ProgressBar::Awake() {
  slider = gameObject().GetComponentInChildren<Slider>(true);
  counter = gameObject().GetComponentInChildren<Counter>(true);
}

void ProgressBar::Initialize(float newValue) {
  currentValue = newValue;
  if (animationSequence) animationSequence->Complete(true);
  animatedValue = newValue;
  if (slider) slider->SetValue(newValue);
  if (counter) counter->Initialize(CounterValue(newValue));
}

void ProgressBar::Set(float newValue) {
  if (currentValue == newValue || !gameObject().ActiveInHierarchy()) {
    Initialize(newValue);
    OnAnimationFinished();
    return;
  }
  currentValue = newValue;
  if (animationSequence) animationSequence->Kill();
  animationSequence = Tweens::Sequence();
  animationSequence->SetLink(*this);
  animationSequence->Append(*Tweens::To<float>([this] { return animatedValue; },
                                               [this](float v) {
                                                 animatedValue = v;
                                                 if (slider) slider->SetValue(v);
                                               },
                                               currentValue, animationDuration));
  animationSequence->AppendCallback([this] { OnAnimationFinished(); });
  if (counter) counter->Set(CounterValue(newValue));
}
