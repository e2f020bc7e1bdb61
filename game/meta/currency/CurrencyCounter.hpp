#pragma once
#include "game/ui/Counter.hpp"

struct SavableChanged;

// The balance, shown through a Counter: it starts at the saved value and counts to every new one.
// The label's text is the format key ("CurrencyBalance": "{0}").
class CurrencyCounter : public Counter {
 public:
  void OnSavableChanged(const SavableChanged& record);

 protected:
  void Awake() override;
  void OnDestroy() override;
};
