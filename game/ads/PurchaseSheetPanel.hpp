#pragma once
#include <memory>

#include "engine/platform/purchases/PurchaseStore.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Text.hpp"
#include "game/ui/Panel.hpp"

// What the desktop purchase store "shows": a small sheet naming the product and its price with a
// confirm and a cancel button. It follows the store's pending purchase every frame, so it appears
// and goes with it and decides nothing itself.
class PurchaseSheetPanel : public Panel {
 public:
  std::shared_ptr<Engine::Purchases::DesktopPurchaseStore> store;
  Engine::Ref<Engine::Text> productText;  // the product's title (a localisation key) and price
  Engine::Ref<Engine::Button> confirmButton;
  Engine::Ref<Engine::Button> cancelButton;

  void OnConfirmButtonClicked();
  void OnCancelButtonClicked();

 protected:
  void Awake() override;
  void Update() override;

 private:
  bool up = false;
};
