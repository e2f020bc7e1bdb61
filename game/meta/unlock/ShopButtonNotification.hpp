#pragma once
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"

class Collectible;
struct LevelSpawned;
struct CollectionElementFeatured;

// The badge on the shop button: shown when the balance covers the price of a random unlock and a
// Currency collectible is still locked. Checked on the first frame, on every LevelSpawned and on
// every featuring, not on every change of the balance.
class ShopButtonNotification : public Engine::Component {
 public:
  Engine::Ref<Engine::GameObject> notification;  // the badge
  std::vector<Collectible*> unlockableCollectibles;

  void Check();
  void OnLevelSpawned(const LevelSpawned& record);
  void OnCollectionElementFeatured(const CollectionElementFeatured& record);

  // The price of the next random unlock: the stored one, or the first price before any is stored
  // (the unlock button may not have been created yet).
  static int CurrentCost();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
};
