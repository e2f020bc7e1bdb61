#pragma once
#include <memory>

#include "engine/core/Component.hpp"
#include "engine/platform/purchases/PurchaseStore.hpp"

struct NoAdsPurchaseRequested;
struct IAPRestoreRequested;

// The in-app purchases: buys the removal of adverts on NoAdsPurchaseRequested and restores
// purchases on IAPRestoreRequested, through the scene's purchase store. The no-ads state lives in
// the store's kept receipt, not in the game: it is announced (NoAdsActivated) on the first frame of
// every start when the receipt is there, after a completed purchase (with NoAdsPurchaseCompleted
// first) and after a restore that found it.
class IAPManager : public Engine::Component {
 public:
  static constexpr const char* NoAdsProductId = "no_ads";

  std::shared_ptr<Engine::Purchases::PurchaseStore> store;  // set by the composition; none buys nothing

  void OnNoAdsPurchaseRequested(const NoAdsPurchaseRequested& record);
  void OnIAPRestoreRequested(const IAPRestoreRequested& record);

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void OnPurchaseCompleted(const Engine::Purchases::Receipt& receipt);
  void OnRestoreCompleted(const std::vector<Engine::Purchases::Receipt>& receipts);
};
