#pragma once
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Routine.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"

class Collectible;
struct SavableChanged;

// Buys one locked Currency collectible at random: the price is paid, doubled and stored, and the
// collectible drawn and stored as unlocked (and as the skin) at the moment of purchase, all in one
// step, so quitting at any moment never loses what was paid for. A roulette of highlights over the
// locked tiles then presents it for 4 s; at its end the collectible is announced (CollectibleUnlocked)
// and featured, which puts the skin on the dinosaur.
//
// The button takes no taps (it is not interactable, its overlay shown) while there is nothing left
// to buy, the balance is below the price, or a roulette runs; a click re-checks all three anyway.
class UnlockRandomCollectibleButton : public Engine::Component {
 public:
  static constexpr int DefaultCost = 500;  // the first price when none is stored

  int currencyCost = DefaultCost;  // the current price; the value set here is the first price
  Engine::Ref<Engine::Text> currencyCostLabel;
  Engine::Ref<Engine::Image> inactiveOverlay;  // shown while the button cannot be used
  Engine::Ref<Engine::Image> inputBlocker;     // catches every touch during the roulette
  static constexpr float animationDuration = 4.0f;
  static constexpr int animationJumpsCount = 30;

  // True while a roulette runs (the tiles read it). Cleared when the button is destroyed, so a
  // reloaded scene never starts blocked.
  static inline bool isBlock = false;
  // The current price, for the shop badge; that reads the stored price when no button exists.
  static inline int cost = 0;
  // Bought but not yet presented: shown as still locked until the roulette ends.
  static inline const Collectible* revealPending = nullptr;

  // Whether a collectible shows as unlocked: unlocked, and not the one a running roulette is about
  // to present.
  static bool ShowsUnlocked(const Collectible& collectible);

  // Whether a purchase can be made now.
  bool CanUnlock() const;
  const std::vector<Collectible*>& UnlockableCollectibles() const { return unlockableCollectibles; }

  // The roulette's steps for these unlockable collectibles: 30 draws, each refilling an empty pool
  // or moving one random entry of the pool to the result.
  static std::vector<Collectible*> GenerateJumps(const std::vector<Collectible*>& unlockable);
  // The wait after showing step k of a roulette of `length` steps.
  static float JumpDelay(int k, int length);

  void OnButtonClicked();
  void OnSavableChanged(const SavableChanged& record);
  void UpdateButton();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  Engine::Routine UnlockRoutine(Collectible* choice, std::vector<Collectible*> roulette);

  bool subscribed = false;
  std::vector<Collectible*> unlockableCollectibles;  // locked Currency collectibles, in collection order
  std::vector<Collectible*> collectibles;            // every Currency collectible
  Engine::Ref<Engine::Button> button;
};
