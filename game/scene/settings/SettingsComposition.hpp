#pragma once
#include "engine/core/Scene.hpp"

namespace Engine::Haptics {
class HapticsSystem;
}
namespace Engine::Purchases {
class PurchaseSystem;
}
class SettingsPanel;
class DeveloperPanel;
class PurchaseSheetPanel;
class VibrationsManager;
class Music;
class AmbientSound;
class UiClickAudio;

// The scene's haptics: the one of a HapticsSystem added before (the browser build adds its own,
// tests a recording they read), else the desktop's recording, added now.
Engine::Haptics::HapticsSystem& AddHapticsSystem(Engine::Scene& scene);
// The scene's purchase store: the one of a PurchaseSystem added before, else the desktop store
// keeping its receipts beside the default store, added now. It sells the removal of adverts.
Engine::Purchases::PurchaseSystem& AddPurchaseSystem(Engine::Scene& scene);

// Settings and what they govern: the settings panel (opened by a button on the home panel), the
// developer panel behind developer mode, the music, the ambience and the sound effects, the
// vibrations, and the desktop store's purchase sheet on a canvas above every other. Call it after
// the level-flow UI and the adverts.
void ComposeSettings(Engine::Scene& scene);

// The composed parts, found again (null when absent).
struct SettingsSceneParts {
  SettingsPanel* settings = nullptr;
  DeveloperPanel* developer = nullptr;
  PurchaseSheetPanel* purchaseSheet = nullptr;
  VibrationsManager* vibrations = nullptr;
  Music* music = nullptr;
  AmbientSound* ambience = nullptr;
  UiClickAudio* clicks = nullptr;
};
SettingsSceneParts FindSettingsSceneParts(const Engine::Scene& scene);

namespace SettingsUiOrder {
inline constexpr int StoreCanvas = 210;  // above the adverts' canvas: the store's sheet is the device's own
}
