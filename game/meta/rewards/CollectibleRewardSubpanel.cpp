#include "game/meta/rewards/CollectibleRewardSubpanel.hpp"

#include <algorithm>

#include "engine/core/Random.hpp"
#include "engine/tween/Tweens.hpp"
#include "game/framework/types/Collectible.hpp"
#include "game/meta/collection/Collection.hpp"

void CollectibleRewardSubpanel::Awake() {
  if (const Collection* collection = Collection::Instance())
    unlockableCollectibles = collection->Locked(CollectibleType::RewardProgress);
}

void CollectibleRewardSubpanel::DropUnlocked() {
  std::erase_if(unlockableCollectibles, [](const Collectible* c) { return !c || c->IsUnlocked(); });
}

bool CollectibleRewardSubpanel::IsEligible() const {
  if (!Collection::Instance()) return false;
  return std::any_of(unlockableCollectibles.begin(), unlockableCollectibles.end(),
                     [](const Collectible* c) { return c && !c->IsUnlocked(); });
}

void CollectibleRewardSubpanel::Initialize() {
  DropUnlocked();
  randomCollectible = nullptr;
  if (unlockableCollectibles.empty()) return;
  randomCollectible = unlockableCollectibles[static_cast<size_t>(
      Engine::Random::Range(0, static_cast<int>(unlockableCollectibles.size())))];
  if (previewImage) previewImage->texture = randomCollectible->Preview();
}

void CollectibleRewardSubpanel::Claim(std::function<void()> onComplete) {
  if (Collectible* reward = randomCollectible) {
    std::erase(unlockableCollectibles, reward);
    randomCollectible = nullptr;
    reward->Unlock();
  }
  if (rewardSequence) rewardSequence->Kill();
  rewardSequence = Engine::Tweens::Sequence();
  rewardSequence->SetLink(*this);
  rewardSequence->AppendInterval(rewardAnimationDuration);
  rewardSequence->AppendCallback([onComplete = std::move(onComplete)] {
    if (onComplete) onComplete();
  });
}
