/*
 * Passes vibration requests on to the device's haptics, listening from Awake until OnDestroy.
 */
#include "game/presentation/vibrations/VibrationsManager.hpp"

#include "game/framework/events/Records.hpp"
#include "game/framework/save/Settings.hpp"

void VibrationsManager::Awake() {
  Orvel::Event<VibrationRequested>::AddListener(this, &VibrationsManager::OnVibrationRequested);
}

void VibrationsManager::OnDestroy() {
  // Mirrors the registration in Awake, so the event is not left calling a destroyed component.
  Orvel::Event<VibrationRequested>::RemoveListener(this, &VibrationsManager::OnVibrationRequested);
}

void VibrationsManager::OnVibrationRequested(const VibrationRequested& record) {
  // The setting is read at each request, so a change counts from the next one.
  if (!haptics || !Settings::Default().Get<VibrationsSettingSavable>()->Value()) return;
  if (record.VibrationType == VibrationType::None) return;
  // The two numberings are the same, so the value passes through unchanged.
  haptics->PlayHaptic(static_cast<Engine::Haptics::HapticType>(record.VibrationType), false);
}
