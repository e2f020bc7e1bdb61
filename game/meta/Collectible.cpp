#include "game/framework/types/Collectible.hpp"

#include "game/framework/events/Records.hpp"
#include "game/framework/save/GameState.hpp"

// Collectible is declared with the records' types (records carry it); what it does with the saves is
// the meta-game's and lives here.

bool Collectible::IsUnlocked() const {
  if (type == CollectibleType::None) return true;
  return GameState::Default().Get<CollectionSavable>()->IsUnlocked(UniqueId());
}

void Collectible::UnlockNoEvent() {
  SavableSet& state = GameState::Default();
  state.Get<CollectionSavable>()->Unlock(UniqueId());
  state.Get<LastUnlockedCollectibleSavable>()->SetValue(UniqueId());
}

void Collectible::Unlock() {
  UnlockNoEvent();
  CollectibleUnlocked(this).Invoke();
}
