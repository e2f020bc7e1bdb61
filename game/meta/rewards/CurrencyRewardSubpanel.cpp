#include "game/meta/rewards/CurrencyRewardSubpanel.hpp"

#include "engine/tween/Tweens.hpp"
#include "game/meta/currency/Currency.hpp"

void CurrencyRewardSubpanel::Initialize() {
  if (currencyCounter) currencyCounter->Set(currencyRewardCount);
}

void CurrencyRewardSubpanel::Credit(int count) { Currency::Add(count); }

void CurrencyRewardSubpanel::Claim(std::function<void()> onComplete) {
  Credit(currencyRewardCount);
  if (rewardSequence) rewardSequence->Kill();
  rewardSequence = Engine::Tweens::Sequence();
  rewardSequence->SetLink(*this);
  rewardSequence->AppendCallback([this] {
    if (currencyAnimation) currencyAnimation->Play();
  });
  rewardSequence->AppendInterval(rewardAnimationDuration);
  rewardSequence->AppendCallback([onComplete = std::move(onComplete)] {
    if (onComplete) onComplete();
  });
}
