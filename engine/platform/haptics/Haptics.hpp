#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/SceneSystem.hpp"

namespace Engine::Haptics {

// The haptic patterns a phone's haptics layer knows, in its own numbering.
enum class HapticType : std::int32_t {
  Selection = 0,
  Success = 1,
  Warning = 2,
  Failure = 3,
  LightImpact = 4,
  MediumImpact = 5,
  HeavyImpact = 6,
  None = 7,
};

// The type's name; empty for a value outside the enumeration.
std::string_view NameOf(HapticType type);

// The pattern of a type as a vibration motor plays it: milliseconds on, off, on, ... Empty for
// None and for values outside the enumeration, which play nothing.
const std::vector<int>& PatternOf(HapticType type);

// Plays haptic patterns by type on the device.
class HapticsService {
 public:
  virtual ~HapticsService() = default;
  virtual std::string Name() const = 0;
  // Plays the type's pattern. Where the device has no pattern player, fallBackToVibrate asks for a
  // plain vibration instead; without it nothing plays there. None plays nothing.
  virtual void PlayHaptic(HapticType type, bool fallBackToVibrate) = 0;
};

// A desktop has no vibration motor: this keeps what would have played, for tests, and writes each
// play as a debug line of the "haptics" log channel ("haptics: MediumImpact 20ms at 3.52 s"), which
// `snackasaurus --log haptics` shows.
class RecordingHaptics final : public HapticsService {
 public:
  struct Played {
    HapticType type;
    std::vector<int> pattern;
    double atSeconds;  // unscaled time since the scene started
  };

  std::string Name() const override { return "recording"; }
  void PlayHaptic(HapticType type, bool fallBackToVibrate) override;

  const std::vector<Played>& Record() const { return played_; }
  void Clear() { played_.clear(); }

 private:
  std::vector<Played> played_;
};

// The browser's vibration interface (navigator.vibrate), given the type's pattern. Browsers without
// it, or that refuse it (no user gesture yet, a desktop browser), simply do not vibrate. Only in
// the browser build; elsewhere it records nothing and plays nothing.
class BrowserHaptics final : public HapticsService {
 public:
  std::string Name() const override { return "browser"; }
  void PlayHaptic(HapticType type, bool fallBackToVibrate) override;
  int Requests() const { return requests_; }  // patterns handed to the page

 private:
  int requests_ = 0;
};

// Owns the scene's haptics service; lives as long as the scene, across reloads, like the device.
class HapticsSystem : public SceneSystem {
 public:
  explicit HapticsSystem(std::shared_ptr<HapticsService> service) : service_(std::move(service)) {}
  const std::shared_ptr<HapticsService>& Service() const { return service_; }

 private:
  std::shared_ptr<HapticsService> service_;
};

}  // namespace Engine::Haptics
