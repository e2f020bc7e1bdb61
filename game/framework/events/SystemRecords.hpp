#pragma once
#include "game/framework/events/Event.hpp"
#include "game/framework/types/VibrationType.hpp"

class Savable;

// Records of presentation and the system.

// Play a haptic pattern.
struct VibrationRequested : Orvel::Event<VibrationRequested> {
  const ::VibrationType VibrationType;

  explicit VibrationRequested(::VibrationType vibrationType);

  static constexpr Orvel::RecordInfo Info = Orvel::PlainRecord("VibrationRequested");
};

// Shake the camera.
struct CameraShakeRequested : Orvel::Event<CameraShakeRequested> {
  const float Intensity;

  explicit CameraShakeRequested(float intensity);

  static constexpr Orvel::RecordInfo Info = Orvel::PlainRecord("CameraShakeRequested");
};

// Blink the camera.
struct CameraBlinkRequested : Orvel::Event<CameraBlinkRequested> {
  static constexpr Orvel::RecordInfo Info = Orvel::PlainRecord("CameraBlinkRequested");
};

// The UI reference resolution was changed.
struct ReferenceResolutionChanged : Orvel::Event<ReferenceResolutionChanged> {
  static constexpr Orvel::RecordInfo Info = Orvel::PlainRecord("ReferenceResolutionChanged");
};

// The current language changed.
struct LocalizationChanged : Orvel::Event<LocalizationChanged> {
  static constexpr Orvel::RecordInfo Info = Orvel::PlainRecord("LocalizationChanged");
};

// A persisted value changed.
struct SavableChanged : Orvel::Event<SavableChanged> {
  ::Savable* const Savable;

  explicit SavableChanged(::Savable* savable);

  static constexpr Orvel::RecordInfo Info = Orvel::PlainRecord("SavableChanged");
};

// Keys were deleted from the key-value store.
struct PrefsChanged : Orvel::Event<PrefsChanged> {
  static constexpr Orvel::RecordInfo Info = Orvel::PlainRecord("PrefsChanged");
};
