#pragma once
#include "game/framework/save/SingleValueSavable.hpp"

// Player settings, kept in Settings::Default().

// Sound effects on.
class AudioSettingSavable : public SingleValueSavable<bool> {
  SNACK_SAVABLE(AudioSettingSavable)
 public:
  AudioSettingSavable() : SingleValueSavable(true) {}
};

// Music on.
class MusicSettingSavable : public SingleValueSavable<bool> {
  SNACK_SAVABLE(MusicSettingSavable)
 public:
  MusicSettingSavable() : SingleValueSavable(true) {}
};

// Vibrations on.
class VibrationsSettingSavable : public SingleValueSavable<bool> {
  SNACK_SAVABLE(VibrationsSettingSavable)
 public:
  VibrationsSettingSavable() : SingleValueSavable(true) {}
};

// Developer mode on.
class DeveloperModeSavable : public SingleValueSavable<bool> {
  SNACK_SAVABLE(DeveloperModeSavable)
 public:
  DeveloperModeSavable() : SingleValueSavable(false) {}
};

// Simulated adverts instead of real ones.
class FakeAdsSavable : public SingleValueSavable<bool> {
  SNACK_SAVABLE(FakeAdsSavable)
 public:
  FakeAdsSavable() : SingleValueSavable(false) {}
};
