#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.hpp"
#include "engine/tween/Sequence.hpp"
#include "engine/ui/Text.hpp"

// An integer shown in a text label through a localised format, animated on change: the number counts
// from the value shown to the new one while the label pops. A new animation kills the running one
// where it stands (the count goes on from the number shown); Initialize completes it instead.
// On an inactive object every change is applied at once, so a panel shown later shows the right number.
//
// On creation it takes the first text label on its object or below as the label, and the localisation
// of the label's text as the format: its "{0}" receives the number. A format that cannot take the
// number shows the label's original text (the key) instead. Subclasses override Awake and OnDestroy
// and call the base first.
class Counter : public Engine::Component {
 public:
  float animationDuration = 0.5f;  // seconds of counting in Set
  float scaleDuration = 0.15f;     // seconds of each half of the pop

  // Jump to the value without animation.
  void Initialize(int newValue);
  // Count to the value with a pop.
  void Set(int newValue);
  // Count faster with a longer pop (the combo display).
  void ShowCombo(int newValue);
  // Count to the value while shrinking the label to nothing; the next Set or ShowCombo pops it back.
  void Hide(int newValue);

  int CurrentValue() const { return currentValue; }    // the value the counter is going to
  int AnimatedValue() const { return animatedValue; }  // the number shown now
  const std::string& FormatString() const { return formatString; }
  Engine::Text* Label() const { return counter.Get(); }
  const std::shared_ptr<Engine::Sequence>& AnimationSequence() const { return animationSequence; }

 protected:
  void Awake() override;
  void OnDestroy() override {}
  // Shows value in the label.
  void UpdateValue(int value);

  const float scale = 1.1f;  // peak of the pop
  Engine::Ref<Engine::Text> counter;
  std::string formatString;
  std::shared_ptr<Engine::Sequence> animationSequence;
  int animatedValue = 0;

 private:
  void Animate(int newValue, float countDuration, float popScale, float popDuration, bool popBack);

  int currentValue = 0;
  std::string formatKey;  // the label's text as created, shown when the format is malformed
};
