#pragma once
#include <memory>

#include "engine/platform/ads/DesktopMediationSdk.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Text.hpp"
#include "game/ui/Panel.hpp"

// What the desktop advert SDK "shows": a screen-filling cover while its advert runs, with the
// seconds left and a close button (closing a rewarded advert early earns nothing). It follows the
// SDK's state every frame, so it appears and goes with the advert and never decides anything.
class DesktopAdvertPanel : public Panel {
 public:
  std::shared_ptr<Engine::Ads::DesktopMediationSdk> sdk;
  Engine::Ref<Engine::Text> countdownText;  // whole seconds left
  Engine::Ref<Engine::Button> closeButton;

  void OnCloseButtonClicked();

 protected:
  void Awake() override;
  void Update() override;

 private:
  bool up = false;  // shown for the advert on screen
};
