#pragma once

// The soft-currency balance in CurrencySavable of GameState::Default(): a non-negative int.
namespace Currency {

int Balance();
// Adds a gain; the balance saturates at the largest int instead of wrapping round to a debt.
void Add(int amount);
// Takes `price` off the balance when it is covered (a price of 0 or less costs nothing and fails);
// false, and the balance untouched, when it is not. The balance never goes below 0.
bool TrySpend(int price);

}  // namespace Currency
