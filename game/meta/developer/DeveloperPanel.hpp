#pragma once
#include "game/ui/Panel.hpp"

struct DeveloperPanelRequested;
struct BackToHomeRequested;

// The developer's tools (level jump, simulated adverts, purchases, clearing the saves, the advert
// debugger, the version), reached from the settings panel while developer mode is on.
class DeveloperPanel : public Panel {
 public:
  void OnDeveloperPanelRequested(const DeveloperPanelRequested& record);
  void OnBackToHomeRequested(const BackToHomeRequested& record);

 protected:
  void Awake() override;
  void OnDestroy() override;
};
