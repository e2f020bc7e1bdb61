#include "game/screens/home/HomePanel.hpp"

#include "engine/core/GameObject.hpp"
#include "game/framework/events/Records.hpp"
#include "game/framework/save/GameState.hpp"

void HomePanel::Awake() {
  if (collectionButton) collectionButton->onClick.AddListener(this, &HomePanel::OnCollectionButtonClicked);
  Orvel::Event<PolicyAccepted>::AddListener(this, &HomePanel::OnPolicyAccepted);
  Orvel::Event<LevelStarted>::AddListener(this, &HomePanel::OnLevelStarted);
  Orvel::Event<LevelTransitionFinished>::AddListener(this, &HomePanel::OnLevelTransitionFinished);
  Orvel::Event<BackToHomeRequested>::AddListener(this, &HomePanel::OnBackToHomeRequested);
  Orvel::Event<CollectionPanelRequested>::AddListener(this, &HomePanel::OnCollectionPanelRequested);
  Orvel::Event<SettingsPanelRequested>::AddListener(this, &HomePanel::OnSettingsPanelRequested);
  Orvel::Event<DeveloperPanelRequested>::AddListener(this, &HomePanel::OnDeveloperPanelRequested);
  Orvel::Event<AllStartItemsSpawned>::AddListener(this, &HomePanel::OnAllStartItemsSpawned);
  Orvel::Event<LevelSpawned>::AddListener(this, &HomePanel::OnLevelSpawned);
}

void HomePanel::OnDestroy() {
  Orvel::Event<PolicyAccepted>::RemoveListener(this, &HomePanel::OnPolicyAccepted);
  Orvel::Event<LevelStarted>::RemoveListener(this, &HomePanel::OnLevelStarted);
  Orvel::Event<LevelTransitionFinished>::RemoveListener(this, &HomePanel::OnLevelTransitionFinished);
  Orvel::Event<BackToHomeRequested>::RemoveListener(this, &HomePanel::OnBackToHomeRequested);
  Orvel::Event<CollectionPanelRequested>::RemoveListener(this, &HomePanel::OnCollectionPanelRequested);
  Orvel::Event<SettingsPanelRequested>::RemoveListener(this, &HomePanel::OnSettingsPanelRequested);
  Orvel::Event<DeveloperPanelRequested>::RemoveListener(this, &HomePanel::OnDeveloperPanelRequested);
  Orvel::Event<AllStartItemsSpawned>::RemoveListener(this, &HomePanel::OnAllStartItemsSpawned);
  Orvel::Event<LevelSpawned>::RemoveListener(this, &HomePanel::OnLevelSpawned);
}

void HomePanel::Start() {
  Panel::Start();
  // The policy gate: no level can be started before the policy was accepted once.
  if (GameState::Default().Get<PolicyAcceptedSavable>()->Value()) Show(true);
}

void HomePanel::OnPlayButtonClicked() {
  LevelStartRequested(GameState::Default().Get<LevelIndexSavable>()->Value()).Invoke();
}

void HomePanel::OnCollectionButtonClicked() { CollectionPanelRequested().Invoke(); }

void HomePanel::OnPolicyAccepted(const PolicyAccepted&) { Show(true); }
void HomePanel::OnLevelStarted(const LevelStarted&) { Hide(true); }
void HomePanel::OnLevelTransitionFinished(const LevelTransitionFinished&) { Show(true); }
void HomePanel::OnBackToHomeRequested(const BackToHomeRequested&) { Show(true); }
void HomePanel::OnCollectionPanelRequested(const CollectionPanelRequested&) { Hide(true); }
void HomePanel::OnSettingsPanelRequested(const SettingsPanelRequested&) { Hide(true); }
void HomePanel::OnDeveloperPanelRequested(const DeveloperPanelRequested&) { Hide(true); }

// The table is still being filled between these two: the play button is absent meanwhile.
void HomePanel::OnLevelSpawned(const LevelSpawned&) {
  if (playButton) playButton->gameObject().SetActive(false);
}

void HomePanel::OnAllStartItemsSpawned(const AllStartItemsSpawned&) {
  if (playButton) playButton->gameObject().SetActive(true);
}
