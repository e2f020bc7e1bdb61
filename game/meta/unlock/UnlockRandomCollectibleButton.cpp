#include "game/meta/unlock/UnlockRandomCollectibleButton.hpp"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Time.hpp"
#include "game/framework/events/Records.hpp"
#include "game/framework/save/GameState.hpp"
#include "game/meta/collection/Collection.hpp"
#include "game/meta/currency/Currency.hpp"

namespace {
constexpr const char* AlwaysOwned = "Dino-01";
}

bool UnlockRandomCollectibleButton::ShowsUnlocked(const Collectible& collectible) {
  return collectible.IsUnlocked() && &collectible != revealPending;
}

void UnlockRandomCollectibleButton::Awake() {
  const auto stored = GameState::Default().Get<UnlockRandomCost>();
  if (stored->Value() > 0) {
    currencyCost = stored->Value();
  } else {
    stored->SetValue(currencyCost);
  }
  cost = currencyCost;
  isBlock = false;
  revealPending = nullptr;

  const Collection* collection = Collection::Instance();
  if (!collection) {
    gameObject().SetActive(false);
    return;
  }
  collectibles = collection->OfType(CollectibleType::Currency);
  for (Collectible* c : collectibles)
    if (c->UniqueId() == AlwaysOwned) c->UnlockNoEvent();
  unlockableCollectibles = collection->Locked(CollectibleType::Currency);

  button = gameObject().GetComponent<Engine::Button>();
  if (button) button->onClick.AddListener(this, &UnlockRandomCollectibleButton::OnButtonClicked);
  Orvel::Event<SavableChanged>::AddListener(this, &UnlockRandomCollectibleButton::OnSavableChanged);
  subscribed = true;
  UpdateButton();
}

void UnlockRandomCollectibleButton::OnDestroy() {
  if (subscribed) Orvel::Event<SavableChanged>::RemoveListener(this, &UnlockRandomCollectibleButton::OnSavableChanged);
  // The roulette ends with this component: nothing may stay blocked or pending for the next scene.
  isBlock = false;
  revealPending = nullptr;
}

void UnlockRandomCollectibleButton::OnEnable() { UpdateButton(); }

void UnlockRandomCollectibleButton::OnSavableChanged(const SavableChanged&) { UpdateButton(); }

bool UnlockRandomCollectibleButton::CanUnlock() const {
  return !isBlock && !unlockableCollectibles.empty() && currencyCost > 0 && Currency::Balance() >= currencyCost;
}

void UnlockRandomCollectibleButton::UpdateButton() {
  const bool usable = CanUnlock();
  if (Engine::Button* b = button.Get()) b->interactable = usable;
  if (Engine::Image* overlay = inactiveOverlay.Get()) overlay->SetEnabled(!usable);
  if (Engine::Text* label = currencyCostLabel.Get())
    label->text = std::to_string(GameState::Default().Get<UnlockRandomCost>()->Value());
}

void UnlockRandomCollectibleButton::OnButtonClicked() {
  // A tap that reached the handler anyway (a scripted click, a stale frame) buys nothing it cannot.
  if (!CanUnlock()) return;
  if (!Currency::TrySpend(currencyCost)) return;
  Collectible* choice = unlockableCollectibles[static_cast<std::size_t>(
      Engine::Random::Range(0, static_cast<int>(unlockableCollectibles.size())))];
  std::vector<Collectible*> roulette;
  if (unlockableCollectibles.size() > 1) roulette = GenerateJumps(unlockableCollectibles);

  // The whole outcome is stored now; the roulette only presents it.
  isBlock = true;
  revealPending = choice;
  SavableSet& state = GameState::Default();
  currencyCost = state.Get<UnlockRandomCost>()->Value() * 2;
  state.Get<UnlockRandomCost>()->SetValue(currencyCost);
  cost = currencyCost;
  choice->UnlockNoEvent();
  state.Get<DinoSkeenSavable>()->SetValue(choice->UniqueId());
  std::erase(unlockableCollectibles, choice);
  UpdateButton();
  StartRoutine(UnlockRoutine(choice, std::move(roulette)));
}

Engine::Routine UnlockRandomCollectibleButton::UnlockRoutine(Collectible* choice, std::vector<Collectible*> roulette) {
  if (Engine::Image* blocker = inputBlocker.Get()) blocker->SetEnabled(true);
  const int length = static_cast<int>(roulette.size());
  // Each step waits for its moment counted from the start, not from the frame the step before
  // ended in: waits rounded up to whole frames would otherwise add up to a longer roulette.
  const double begin = Engine::Time::SinceStart();
  double due = begin;
  for (int k = 0; k < length; ++k) {
    CollectionElementFeatured(roulette[static_cast<std::size_t>(k)]).Invoke();
    due += JumpDelay(k, length);
    co_await Engine::WaitUntil([due] { return Engine::Time::SinceStart() >= due - 1e-6; });
  }
  revealPending = nullptr;
  choice->Unlock();
  CollectionElementFeatured(choice).Invoke();
  if (Engine::Image* blocker = inputBlocker.Get()) blocker->SetEnabled(false);
  isBlock = false;
  UpdateButton();
}

std::vector<Collectible*> UnlockRandomCollectibleButton::GenerateJumps(const std::vector<Collectible*>& unlockable) {
  std::vector<Collectible*> result, pool;
  if (unlockable.empty()) return result;
  for (int step = 0; step < animationJumpsCount; ++step) {
    if (pool.empty()) {
      pool = unlockable;
      continue;
    }
    const int at = Engine::Random::Range(0, static_cast<int>(pool.size()));
    result.push_back(pool[static_cast<std::size_t>(at)]);
    pool.erase(pool.begin() + at);
  }
  return result;
}

float UnlockRandomCollectibleButton::JumpDelay(int k, int length) {
  if (length <= 1) return animationDuration;
  const auto at = [&](int i) {
    if (i < 0) return 0.0f;
    const float f = static_cast<float>(i) / static_cast<float>(length - 1);
    return f * f * animationDuration;
  };
  return at(k) - at(k - 1);
}
