#pragma once
#include <memory>

#include "engine/tween/Sequence.hpp"
#include "game/meta/rewards/RewardSubpanel.hpp"
#include "game/ui/Counter.hpp"
#include "game/ui/UIAnimation.hpp"

// A sum of coins; always available.
class CurrencyRewardSubpanel : public RewardSubpanel {
 public:
  static constexpr int DefaultRewardCount = 1000;

  int currencyRewardCount = DefaultRewardCount;
  Engine::Ref<Counter> currencyCounter;        // shows the amount on offer
  Engine::Ref<UIAnimation> currencyAnimation;  // played when the coins are granted
  static constexpr float rewardAnimationDuration = 2.0f;

  bool IsEligible() const override { return true; }
  void Initialize() override;
  void Claim(std::function<void()> onComplete) override;

  // Adds count coins to the saved balance.
  static void Credit(int count);

 private:
  std::shared_ptr<Engine::Sequence> rewardSequence;
};
