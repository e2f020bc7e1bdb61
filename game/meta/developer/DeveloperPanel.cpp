#include "game/meta/developer/DeveloperPanel.hpp"

#include "game/framework/events/Records.hpp"

void DeveloperPanel::Awake() {
  Orvel::Event<DeveloperPanelRequested>::AddListener(this, &DeveloperPanel::OnDeveloperPanelRequested);
  Orvel::Event<BackToHomeRequested>::AddListener(this, &DeveloperPanel::OnBackToHomeRequested);
}

void DeveloperPanel::OnDestroy() {
  Orvel::Event<DeveloperPanelRequested>::RemoveListener(this, &DeveloperPanel::OnDeveloperPanelRequested);
  Orvel::Event<BackToHomeRequested>::RemoveListener(this, &DeveloperPanel::OnBackToHomeRequested);
}

void DeveloperPanel::OnDeveloperPanelRequested(const DeveloperPanelRequested&) { Show(true); }
void DeveloperPanel::OnBackToHomeRequested(const BackToHomeRequested&) { Hide(true); }
