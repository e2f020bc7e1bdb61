#pragma once
#include <memory>

#include "engine/core/Component.hpp"
#include "engine/platform/haptics/Haptics.hpp"

struct VibrationRequested;

// Turns every VibrationRequested into the haptic pattern of its type while the player has
// vibrations on (VibrationsSettingSavable); None plays nothing. Never falls back to a plain
// vibration where patterns are not supported.
class VibrationsManager : public Engine::Component {
 public:
  // The device's haptics (set by the composition); none plays nothing.
  std::shared_ptr<Engine::Haptics::HapticsService> haptics;

  void OnVibrationRequested(const VibrationRequested& record);

 protected:
  void Awake() override;
  void OnDestroy() override;
};
