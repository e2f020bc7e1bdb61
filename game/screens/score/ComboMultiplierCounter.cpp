#include "game/screens/score/ComboMultiplierCounter.hpp"

#include "engine/core/GameObject.hpp"
#include "game/framework/events/Records.hpp"

void ComboMultiplierCounter::Awake() {
  counter = gameObject().GetComponentInChildren<Counter>(true);
  Orvel::Event<ComboMultiplierChanged>::AddListener(this, &ComboMultiplierCounter::OnComboMultiplierChanged);
  Orvel::Event<LevelStarted>::AddListener(this, &ComboMultiplierCounter::OnLevelStarted);
}

void ComboMultiplierCounter::OnDestroy() {
  Orvel::Event<ComboMultiplierChanged>::RemoveListener(this, &ComboMultiplierCounter::OnComboMultiplierChanged);
  Orvel::Event<LevelStarted>::RemoveListener(this, &ComboMultiplierCounter::OnLevelStarted);
}

void ComboMultiplierCounter::OnLevelStarted(const LevelStarted&) {
  gameObject().SetActive(false);
  if (counter) counter->Set(0);
}

void ComboMultiplierCounter::OnComboMultiplierChanged(const ComboMultiplierChanged& record) {
  const int multiplier = record.ComboMultiplier;
  if (multiplier == 0) {
    // The player grabbed a new item: shrink away, whatever the object's state.
    if (counter) counter->Hide(0);
    return;
  }
  gameObject().SetActive(multiplier > 1);
  if (counter) counter->ShowCombo(multiplier);
}
