#pragma once
#include "engine/core/Component.hpp"

// The developer switch for simulated adverts: shows FakeAdsSavable when created and writes every
// change of the toggle on the same object back into it.
class FakeAdsToggle : public Engine::Component {
 public:
  void OnToggleChanged(bool isOn);

 protected:
  void Awake() override;
};
