#pragma once
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.hpp"

using Engine::AudioClipPtr;

// The game's sounds, made by code (engine/audio/SoundSynth), no sound files: mono clips at one rate.
// Build one bank at start and hand its clips to sources; each clip is synthesised when first played
// (or its samples or length first asked for), so building the bank costs next to nothing.
//
//   name       what it is
//   merge-0..8 a bell chime, one step higher per kind (a major pentatonic ladder from C5)
//   launch     a whoosh of swept noise
//   land       a low thud
//   eat        a crunch of short noise grains
//   click      a short UI tick
//   coin       two quick bright notes
//   win        a rising fanfare ending on a chord
//   music      an 8 s loop (4 bars at 120 beats per minute) that repeats seamlessly
//   ambience   12 s of quiet room tone that fades in and out over 2.5 s (plays overlap into a seamless bed)
//   unlock     a rising arpeggio of bells with a shimmer (a collectible unlocked)
//   tick       a dry wooden tick (each step of the collection's featuring roulette)
//   summary    a short brassy major chord (the level summary comes up)
//   reward     a rising whoosh landing on a bright chime (a reward is opened)
class SoundBank {
 public:
  static constexpr int ChimeCount = 9;

  explicit SoundBank(int sampleRate = 44100);

  // Kinds outside 0..8 clamp to the ends of the ladder.
  const AudioClipPtr& MergeChime(int kind) const;
  const AudioClipPtr& LaunchWhoosh() const { return launch_; }
  const AudioClipPtr& LandingThud() const { return land_; }
  const AudioClipPtr& EatCrunch() const { return eat_; }
  const AudioClipPtr& UiClick() const { return click_; }
  const AudioClipPtr& Coin() const { return coin_; }
  const AudioClipPtr& WinFanfare() const { return win_; }
  const AudioClipPtr& MusicLoop() const { return music_; }
  const AudioClipPtr& Ambience() const { return ambience_; }
  const AudioClipPtr& UnlockSparkle() const { return unlock_; }
  const AudioClipPtr& FeaturingTick() const { return tick_; }
  const AudioClipPtr& SummarySting() const { return summary_; }
  const AudioClipPtr& RewardOpening() const { return reward_; }
  // By the names above, for tables in data files; null when there is no such sound.
  AudioClipPtr Find(std::string_view name) const;
  std::vector<AudioClipPtr> All() const;

  // The fundamental of the chime of a kind, in Hz.
  static float ChimeFrequency(int kind);

 private:
  std::array<AudioClipPtr, ChimeCount> chimes_;
  AudioClipPtr launch_, land_, eat_, click_, coin_, win_, music_;
  AudioClipPtr ambience_, unlock_, tick_, summary_, reward_;
};

// The game's bank, made once per run (building it takes a few milliseconds) and shared by every scene.
std::shared_ptr<const SoundBank> GameSoundBank();

// Finds a feedback table's clip by name in the bank. "merge" is the chime of the merge being made
// (one step higher for each kind up the ladder); other names are the bank's own.
std::function<AudioClipPtr(const std::string&)> FeedbackClipFinder(std::shared_ptr<const SoundBank> bank);
