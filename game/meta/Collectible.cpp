#include "game/meta/Collectible.hpp"

#include "game/framework/events/Records.hpp"
#include "game/framework/save/GameState.hpp"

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
