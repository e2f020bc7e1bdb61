#include "game/framework/events/SystemRecords.hpp"

VibrationRequested::VibrationRequested(::VibrationType vibrationType) : VibrationType(vibrationType) {}

CameraShakeRequested::CameraShakeRequested(float intensity) : Intensity(intensity) {}

SavableChanged::SavableChanged(::Savable* savable) : Savable(savable) {}
