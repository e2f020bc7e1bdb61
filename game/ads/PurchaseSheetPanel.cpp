#include "game/ads/PurchaseSheetPanel.hpp"

#include "game/services/localization/LocalizationManager.hpp"

void PurchaseSheetPanel::Awake() {
  if (confirmButton) confirmButton->onClick.AddListener(this, &PurchaseSheetPanel::OnConfirmButtonClicked);
  if (cancelButton) cancelButton->onClick.AddListener(this, &PurchaseSheetPanel::OnCancelButtonClicked);
}

void PurchaseSheetPanel::Update() {
  const auto& pending = store ? store->PendingPurchase() : std::nullopt;
  if (pending && !up) {
    up = true;
    if (productText) productText->text = LocalizationManager::Localize(pending->title) + "  " + pending->price;
    Show(true);
  } else if (!pending && up) {
    up = false;
    Hide(true);
  }
}

void PurchaseSheetPanel::OnConfirmButtonClicked() {
  if (store) store->Confirm();
}

void PurchaseSheetPanel::OnCancelButtonClicked() {
  if (store) store->Cancel();
}
