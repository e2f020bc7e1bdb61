#include "game/meta/currency/Currency.hpp"

#include <algorithm>
#include <limits>

#include "game/framework/save/GameState.hpp"

namespace Currency {

int Balance() { return std::max(0, GameState::Default().Get<CurrencySavable>()->Value()); }

void Add(int amount) {
  if (amount <= 0) return;
  const int balance = Balance();
  const int room = std::numeric_limits<int>::max() - balance;
  GameState::Default().Get<CurrencySavable>()->SetValue(balance + std::min(amount, room));
}

bool TrySpend(int price) {
  const int balance = Balance();
  if (price <= 0 || balance < price) return false;
  GameState::Default().Get<CurrencySavable>()->SetValue(balance - price);
  return true;
}

}  // namespace Currency
