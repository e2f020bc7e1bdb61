#include "game/presentation/audio/EffectPlayers.hpp"

#include "engine/core/Scene.hpp"
#include "engine/ui/Button.hpp"
#include "game/framework/events/Records.hpp"
#include "game/framework/save/GameStateSavables.hpp"

void CollectibleUnlockedAudio::Awake() {
  Audio::Awake();
  Orvel::Event<CollectibleUnlocked>::AddListener(this, &CollectibleUnlockedAudio::OnCollectibleUnlocked);
}
void CollectibleUnlockedAudio::OnDestroy() {
  Audio::OnDestroy();
  Orvel::Event<CollectibleUnlocked>::RemoveListener(this, &CollectibleUnlockedAudio::OnCollectibleUnlocked);
}
void CollectibleUnlockedAudio::OnCollectibleUnlocked(const CollectibleUnlocked&) { Play(-1); }

void CollectionElementFeaturedAudio::Awake() {
  Audio::Awake();
  Orvel::Event<CollectionElementFeatured>::AddListener(this,
                                                       &CollectionElementFeaturedAudio::OnCollectionElementFeatured);
}
void CollectionElementFeaturedAudio::OnDestroy() {
  Audio::OnDestroy();
  Orvel::Event<CollectionElementFeatured>::RemoveListener(this,
                                                          &CollectionElementFeaturedAudio::OnCollectionElementFeatured);
}
void CollectionElementFeaturedAudio::OnCollectionElementFeatured(const CollectionElementFeatured&) { Play(-1); }

void CurrencyChangedAudio::Awake() {
  Audio::Awake();
  Orvel::Event<SavableChanged>::AddListener(this, &CurrencyChangedAudio::OnCurrencyChanged);
}
void CurrencyChangedAudio::OnDestroy() {
  Audio::OnDestroy();
  Orvel::Event<SavableChanged>::RemoveListener(this, &CurrencyChangedAudio::OnCurrencyChanged);
}
void CurrencyChangedAudio::OnCurrencyChanged(const SavableChanged& record) {
  if (dynamic_cast<const CurrencySavable*>(record.Savable)) Play(-1);
}

void LevelCompletedAudio::Awake() {
  Audio::Awake();
  Orvel::Event<LevelProgressAdded>::AddListener(this, &LevelCompletedAudio::OnLevelProgressAdded);
}
void LevelCompletedAudio::OnDestroy() {
  Audio::OnDestroy();
  Orvel::Event<LevelProgressAdded>::RemoveListener(this, &LevelCompletedAudio::OnLevelProgressAdded);
}
void LevelCompletedAudio::OnLevelProgressAdded(const LevelProgressAdded& record) {
  if (record.TotalProgress == record.RequiredProgress) Play(-1);
}

void LevelSummaryStartedAudio::Awake() {
  Audio::Awake();
  Orvel::Event<LevelSummaryStarted>::AddListener(this, &LevelSummaryStartedAudio::OnLevelSummaryStarted);
}
void LevelSummaryStartedAudio::OnDestroy() {
  Audio::OnDestroy();
  Orvel::Event<LevelSummaryStarted>::RemoveListener(this, &LevelSummaryStartedAudio::OnLevelSummaryStarted);
}
void LevelSummaryStartedAudio::OnLevelSummaryStarted(const LevelSummaryStarted&) { Play(-1); }

void RewardPanelRequestedAudio::Awake() {
  Audio::Awake();
  Orvel::Event<RewardPanelRequested>::AddListener(this, &RewardPanelRequestedAudio::OnRewardPanelRequested);
}
void RewardPanelRequestedAudio::OnDestroy() {
  Audio::OnDestroy();
  Orvel::Event<RewardPanelRequested>::RemoveListener(this, &RewardPanelRequestedAudio::OnRewardPanelRequested);
}
void RewardPanelRequestedAudio::OnRewardPanelRequested(const RewardPanelRequested&) { Play(-1); }

void UiClickAudio::Start() {
  for (Engine::Button* button : scene().FindObjectsOfType<Engine::Button>(true))
    button->onClick.AddListener(this, &UiClickAudio::OnButtonClicked);
}
void UiClickAudio::OnButtonClicked() { Play(-1); }
