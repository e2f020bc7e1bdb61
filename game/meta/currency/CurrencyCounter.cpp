#include "game/meta/currency/CurrencyCounter.hpp"

#include "game/framework/events/Records.hpp"
#include "game/framework/save/GameState.hpp"
#include "game/meta/currency/Currency.hpp"

void CurrencyCounter::Awake() {
  Counter::Awake();
  Initialize(Currency::Balance());
  Orvel::Event<SavableChanged>::AddListener(this, &CurrencyCounter::OnSavableChanged);
}

void CurrencyCounter::OnDestroy() {
  Counter::OnDestroy();
  Orvel::Event<SavableChanged>::RemoveListener(this, &CurrencyCounter::OnSavableChanged);
}

void CurrencyCounter::OnSavableChanged(const SavableChanged& record) {
  if (!dynamic_cast<const CurrencySavable*>(record.Savable)) return;
  Set(Currency::Balance());
}
