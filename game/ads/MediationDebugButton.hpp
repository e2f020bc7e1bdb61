#pragma once
#include "engine/core/Component.hpp"

// Opens the advert SDK's mediation debugger (on the desktop it writes the SDK's state to the log).
// Sits on the object of an Engine::Button.
class MediationDebugButton : public Engine::Component {
 public:
  void OnClick();

 protected:
  void Awake() override;
};
