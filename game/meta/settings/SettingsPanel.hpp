#pragma once
#include "engine/ui/Toggle.hpp"
#include "game/ui/Panel.hpp"

struct SettingsPanelRequested;
struct BackToHomeRequested;

// The music, sound and vibration switches. Each toggle shows its saved setting once, when the
// panel is created, and from then on writes every change of the toggle into it; the audio players
// and the vibrations manager follow the setting at once.
class SettingsPanel : public Panel {
 public:
  Engine::Ref<Engine::Toggle> musicSettingToggle;       // MusicSettingSavable
  Engine::Ref<Engine::Toggle> audioSettingToggle;       // AudioSettingSavable
  Engine::Ref<Engine::Toggle> vibrationsSettingToggle;  // VibrationsSettingSavable

  void OnMusicToggleChanged(bool isOn);
  void OnAudioToggleChanged(bool isOn);
  void OnVibrationsToggleChanged(bool isOn);

  void OnSettingsPanelRequested(const SettingsPanelRequested& record);
  void OnBackToHomeRequested(const BackToHomeRequested& record);

 protected:
  void Awake() override;
  void OnDestroy() override;
};

// Opens the settings panel.
class SettingsButton : public Engine::Component {
 public:
  void OnClick();

 protected:
  void Awake() override;  // binds the Engine::Button on the same object
};
