#include "game/ui/Counter.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/tween/Tweens.hpp"
#include "game/services/localization/LocalizationManager.hpp"

using namespace Engine;

void Counter::Awake() {
  // Inactive ones too: a counter inside a panel built hidden still finds its label.
  counter = gameObject().GetComponentInChildren<Text>(true);
  formatKey = counter ? counter->text : std::string();
  formatString = LocalizationManager::Localize(formatKey);
}

void Counter::UpdateValue(int value) {
  animatedValue = value;
  if (counter) counter->text = LocalizationManager::FormatText(formatString, formatKey, value);
}

void Counter::Initialize(int newValue) {
  currentValue = newValue;
  if (animationSequence) animationSequence->Complete(true);
  UpdateValue(newValue);
}

void Counter::Set(int newValue) { Animate(newValue, animationDuration, scale, scaleDuration, true); }

void Counter::ShowCombo(int newValue) { Animate(newValue, 0.3f, scale, 0.5f, true); }

void Counter::Hide(int newValue) { Animate(newValue, 0.3f, 0.0f, 0.5f, false); }

void Counter::Animate(int newValue, float countDuration, float popScale, float popDuration, bool popBack) {
  if (newValue == currentValue || !gameObject().ActiveInHierarchy()) {
    Initialize(newValue);
    return;
  }
  currentValue = newValue;
  if (animationSequence) animationSequence->Kill();
  animationSequence = Tweens::Sequence();
  animationSequence->SetLink(*this);
  animationSequence->Append(*Tweens::To<int>([this] { return animatedValue; }, [this](int v) { UpdateValue(v); },
                                             currentValue, countDuration));
  if (!counter) return;
  Transform& label = counter->transform();
  animationSequence->Insert(0.0f, Tweens::Scale(label, popScale, popDuration)->SetEase(Ease::OutCubic));
  if (popBack) animationSequence->Append(Tweens::Scale(label, 1.0f, scaleDuration)->SetEase(Ease::OutCubic));
}
