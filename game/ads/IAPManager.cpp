#include "game/ads/IAPManager.hpp"

#include <algorithm>

#include "game/framework/events/Records.hpp"

using Engine::Purchases::Receipt;

void IAPManager::Awake() {
  Orvel::Event<NoAdsPurchaseRequested>::AddListener(this, &IAPManager::OnNoAdsPurchaseRequested);
  Orvel::Event<IAPRestoreRequested>::AddListener(this, &IAPManager::OnIAPRestoreRequested);
  if (store) {
    store->PurchaseCompleted.Add(this, [this](const Receipt& r) { OnPurchaseCompleted(r); });
    store->RestoreCompleted.Add(this, [this](const std::vector<Receipt>& r) { OnRestoreCompleted(r); });
  }
}

void IAPManager::OnDestroy() {
  Orvel::Event<NoAdsPurchaseRequested>::RemoveListener(this, &IAPManager::OnNoAdsPurchaseRequested);
  Orvel::Event<IAPRestoreRequested>::RemoveListener(this, &IAPManager::OnIAPRestoreRequested);
  // The store outlives a scene reload; an answer arriving later must not reach a destroyed manager.
  if (store) {
    store->PurchaseCompleted.Remove(this);
    store->RestoreCompleted.Remove(this);
  }
}

// On the first frame, when every component that reacts to the no-ads state has subscribed.
void IAPManager::Start() {
  if (store && store->Owns(NoAdsProductId)) NoAdsActivated().Invoke();
}

void IAPManager::OnNoAdsPurchaseRequested(const NoAdsPurchaseRequested&) {
  if (store) store->Purchase(NoAdsProductId);
}

void IAPManager::OnIAPRestoreRequested(const IAPRestoreRequested&) {
  if (store) store->RestorePurchases();
}

void IAPManager::OnPurchaseCompleted(const Receipt& receipt) {
  if (receipt.productId != NoAdsProductId) return;
  NoAdsPurchaseCompleted().Invoke();
  NoAdsActivated().Invoke();
}

void IAPManager::OnRestoreCompleted(const std::vector<Receipt>& receipts) {
  if (std::any_of(receipts.begin(), receipts.end(), [](const Receipt& r) { return r.productId == NoAdsProductId; }))
    NoAdsActivated().Invoke();
}
