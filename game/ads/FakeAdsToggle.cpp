#include "game/ads/FakeAdsToggle.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/Toggle.hpp"
#include "game/framework/save/Settings.hpp"

void FakeAdsToggle::Awake() {
  auto* toggle = gameObject().GetComponent<Engine::Toggle>();
  if (!toggle) return;
  toggle->SetIsOnWithoutNotify(Settings::Default().Get<FakeAdsSavable>()->Value());
  toggle->onValueChanged.AddListener(this, &FakeAdsToggle::OnToggleChanged);
}

void FakeAdsToggle::OnToggleChanged(bool isOn) { Settings::Default().Get<FakeAdsSavable>()->SetValue(isOn); }
