#pragma once
#include <memory>
#include <vector>

#include "engine/tween/Sequence.hpp"
#include "engine/ui/Image.hpp"
#include "game/meta/rewards/RewardSubpanel.hpp"

class Collectible;

// A dinosaur skin of the reward kind that the player does not have yet, drawn at random and shown
// by its preview. The candidates are read from the collection once, on creation, and only shrink: a
// skin granted here (or unlocked meanwhile in any other way) is never offered again.
class CollectibleRewardSubpanel : public RewardSubpanel {
 public:
  Engine::Ref<Engine::Image> previewImage;
  static constexpr float rewardAnimationDuration = 1.0f;

  bool IsEligible() const override;
  void Initialize() override;
  void Claim(std::function<void()> onComplete) override;

  const std::vector<Collectible*>& UnlockableCollectibles() const { return unlockableCollectibles; }
  Collectible* RandomCollectible() const { return randomCollectible; }

 protected:
  void Awake() override;

 private:
  void DropUnlocked();

  std::vector<Collectible*> unlockableCollectibles;  // in collection order
  Collectible* randomCollectible = nullptr;          // the one on offer
  std::shared_ptr<Engine::Sequence> rewardSequence;
};
