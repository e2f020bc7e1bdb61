#include "game/meta/unlock/ShopButtonNotification.hpp"

#include "game/framework/events/Records.hpp"
#include "game/framework/save/GameState.hpp"
#include "game/meta/collection/Collection.hpp"
#include "game/meta/currency/Currency.hpp"
#include "game/meta/unlock/UnlockRandomCollectibleButton.hpp"

void ShopButtonNotification::Awake() {
  Orvel::Event<LevelSpawned>::AddListener(this, &ShopButtonNotification::OnLevelSpawned);
  Orvel::Event<CollectionElementFeatured>::AddListener(this, &ShopButtonNotification::OnCollectionElementFeatured);
}

void ShopButtonNotification::OnDestroy() {
  Orvel::Event<LevelSpawned>::RemoveListener(this, &ShopButtonNotification::OnLevelSpawned);
  Orvel::Event<CollectionElementFeatured>::RemoveListener(this, &ShopButtonNotification::OnCollectionElementFeatured);
}

void ShopButtonNotification::Start() { Check(); }
void ShopButtonNotification::OnLevelSpawned(const LevelSpawned&) { Check(); }
void ShopButtonNotification::OnCollectionElementFeatured(const CollectionElementFeatured&) { Check(); }

int ShopButtonNotification::CurrentCost() {
  const int stored = GameState::Default().Get<UnlockRandomCost>()->Value();
  return stored > 0 ? stored : UnlockRandomCollectibleButton::DefaultCost;
}

void ShopButtonNotification::Check() {
  bool show = Currency::Balance() >= CurrentCost();
  if (show) {
    const Collection* collection = Collection::Instance();
    unlockableCollectibles = collection ? collection->Locked(CollectibleType::Currency) : std::vector<Collectible*>();
    show = !unlockableCollectibles.empty();
  }
  if (Engine::GameObject* badge = notification.Get()) badge->SetActive(show);
}
