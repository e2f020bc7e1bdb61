#pragma once
#include <cstdint>
#include <string_view>

// Haptic pattern; numbered as the haptics layer's own pattern types, so values pass through unchanged.
enum class VibrationType : std::int32_t {
  Selection = 0,
  Success = 1,
  Warning = 2,
  Failure = 3,
  LightImpact = 4,
  MediumImpact = 5,
  HeavyImpact = 6,
  None = 7,
};

// The value's name; empty for a value outside the enumeration.
constexpr std::string_view ToString(VibrationType value) {
  switch (value) {
    case VibrationType::Selection: return "Selection";
    case VibrationType::Success: return "Success";
    case VibrationType::Warning: return "Warning";
    case VibrationType::Failure: return "Failure";
    case VibrationType::LightImpact: return "LightImpact";
    case VibrationType::MediumImpact: return "MediumImpact";
    case VibrationType::HeavyImpact: return "HeavyImpact";
    case VibrationType::None: return "None";
  }
  return {};
}
