#include "game/meta/rewards/RewardProgressBar.hpp"

#include "game/framework/events/Records.hpp"
#include "game/framework/save/GameState.hpp"

void RewardProgressBar::Awake() {
  ProgressBar::Awake();
  Orvel::Event<SavableChanged>::AddListener(this, &RewardProgressBar::OnSavableChanged);
}

void RewardProgressBar::OnDestroy() {
  ProgressBar::OnDestroy();
  Orvel::Event<SavableChanged>::RemoveListener(this, &RewardProgressBar::OnSavableChanged);
}

int RewardProgressBar::SavedProgress() { return GameState::Default().Get<RewardProgressSavable>()->Value(); }

void RewardProgressBar::Start() {
  Initialize(static_cast<float>(SavedProgress()));
  OnAnimationFinished();
}

// Any savable: a reload of the whole set after the store was cleared changes the meter without
// naming it.
void RewardProgressBar::OnSavableChanged(const SavableChanged&) { Set(static_cast<float>(SavedProgress())); }

void RewardProgressBar::OnAnimationFinished() {
  if (!shakeAnimation) return;
  if (SavedProgress() == FullProgress)
    shakeAnimation->Play();
  else
    shakeAnimation->Stop();
}
