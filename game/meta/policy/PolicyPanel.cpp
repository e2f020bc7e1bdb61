#include "game/meta/policy/PolicyPanel.hpp"

#include "game/framework/events/Records.hpp"
#include "game/framework/save/GameState.hpp"

void PolicyPanel::Awake() {
  if (acceptButton) acceptButton->onClick.AddListener(this, &PolicyPanel::OnAcceptButtonClicked);
}

void PolicyPanel::Start() {
  Hide(false);
  if (!GameState::Default().Get<PolicyAcceptedSavable>()->Value()) Show(false);
}

void PolicyPanel::OnAcceptButtonClicked() {
  GameState::Default().Get<PolicyAcceptedSavable>()->SetValue(true);
  Hide(true);
  PolicyAccepted().Invoke();
}
