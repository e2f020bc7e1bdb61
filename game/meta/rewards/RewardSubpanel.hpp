#pragma once
#include <functional>

#include "game/ui/Panel.hpp"

// One kind of reward the reward panel can offer: shown while it is on offer, granted on claim.
class RewardSubpanel : public Panel {
 public:
  // Whether this reward can be offered now.
  virtual bool IsEligible() const = 0;
  // Prepares what is on offer and shows it; called each time the reward panel offers it.
  virtual void Initialize() = 0;
  // Grants the reward at once and calls onComplete when its presentation is over.
  virtual void Claim(std::function<void()> onComplete) = 0;
};
