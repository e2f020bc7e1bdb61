#pragma once
#include "engine/ui/Button.hpp"
#include "game/ui/Panel.hpp"

// The privacy-policy gate: shown from the first frame until the player accepts it once; the
// acceptance is kept, and PolicyAccepted lets the home panel appear.
class PolicyPanel : public Panel {
 public:
  Engine::Ref<Engine::Button> acceptButton;

  void OnAcceptButtonClicked();

 protected:
  void Awake() override;
  void Start() override;
};
