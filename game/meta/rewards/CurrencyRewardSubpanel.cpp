#include "game/meta/rewards/CurrencyRewardSubpanel.hpp"

#include "engine/tween/Tweens.hpp"
#include "game/framework/save/GameState.hpp"

void CurrencyRewardSubpanel::Initialize() {
  if (currencyCounter) currencyCounter->Set(currencyRewardCount);
}

void CurrencyRewardSubpanel::Credit(int count) {
  auto currency = GameState::Default().Get<CurrencySavable>();
  currency->SetValue(currency->Value() + count);
}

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
