#pragma once
#include "engine/core/Component.hpp"

struct NoAdsActivated;

// The button offering to buy the removal of adverts: a click asks for the purchase; once the
// no-ads state begins the button goes away. Sits on the object of an Engine::Button.
class NoAdsButton : public Engine::Component {
 public:
  void OnClick();
  void OnNoAdsActivated(const NoAdsActivated& record);

 protected:
  void Awake() override;
  void OnDestroy() override;
};
