#include "game/meta/settings/SettingsPanel.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "game/framework/events/Records.hpp"
#include "game/framework/save/Settings.hpp"

namespace {
template <class S>
void Bind(Engine::Toggle* toggle, SettingsPanel* panel, void (SettingsPanel::*onChanged)(bool)) {
  if (!toggle) return;
  toggle->SetIsOnWithoutNotify(Settings::Default().Get<S>()->Value());
  toggle->onValueChanged.AddListener(panel, onChanged);
}
}  // namespace

void SettingsPanel::Awake() {
  Bind<MusicSettingSavable>(musicSettingToggle.Get(), this, &SettingsPanel::OnMusicToggleChanged);
  Bind<AudioSettingSavable>(audioSettingToggle.Get(), this, &SettingsPanel::OnAudioToggleChanged);
  Bind<VibrationsSettingSavable>(vibrationsSettingToggle.Get(), this, &SettingsPanel::OnVibrationsToggleChanged);
  Orvel::Event<SettingsPanelRequested>::AddListener(this, &SettingsPanel::OnSettingsPanelRequested);
  Orvel::Event<BackToHomeRequested>::AddListener(this, &SettingsPanel::OnBackToHomeRequested);
}

void SettingsPanel::OnDestroy() {
  Orvel::Event<SettingsPanelRequested>::RemoveListener(this, &SettingsPanel::OnSettingsPanelRequested);
  Orvel::Event<BackToHomeRequested>::RemoveListener(this, &SettingsPanel::OnBackToHomeRequested);
}

// Fetched at every change: a reload of the settings set replaces its savables.
void SettingsPanel::OnMusicToggleChanged(bool isOn) { Settings::Default().Get<MusicSettingSavable>()->SetValue(isOn); }
void SettingsPanel::OnAudioToggleChanged(bool isOn) { Settings::Default().Get<AudioSettingSavable>()->SetValue(isOn); }
void SettingsPanel::OnVibrationsToggleChanged(bool isOn) {
  Settings::Default().Get<VibrationsSettingSavable>()->SetValue(isOn);
}

void SettingsPanel::OnSettingsPanelRequested(const SettingsPanelRequested&) { Show(true); }
void SettingsPanel::OnBackToHomeRequested(const BackToHomeRequested&) { Hide(true); }

void SettingsButton::Awake() {
  if (auto* button = gameObject().GetComponent<Engine::Button>())
    button->onClick.AddListener(this, &SettingsButton::OnClick);
}

void SettingsButton::OnClick() { SettingsPanelRequested().Invoke(); }
