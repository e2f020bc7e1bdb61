#pragma once
#include <cstdint>
#include <vector>

namespace Engine::Synth {

// Small building blocks for sounds made by code: notes from harmonic partials with a pitch glide
// and an attack/exponential-decay envelope, filtered noise, and mixing into a mono buffer.
// Everything is deterministic (its own noise generator), so a sound is the same on every run.

struct Track {
  int sampleRate = 44100;
  std::vector<float> samples;
  bool wrap = false;  // writes past the end continue at the start: tails of a loop fold into its head

  Track(int rate, float seconds, bool wrapAround = false);
  // How many samples a track of that length holds: a sound's length known before it is made.
  static std::size_t SamplesFor(int rate, float seconds);
  std::size_t Index(float seconds) const;
  void Add(std::size_t index, float value);
};

struct Note {
  float start = 0.0f;     // s
  float duration = 0.3f;  // s; the envelope is cut (with a short fade) after this
  float frequency = 440.0f;
  float endFrequency = 0.0f;  // glide target (exponential), 0 = none
  float gain = 0.5f;
  float attack = 0.004f;              // s
  float decay = 0.2f;                 // s, time constant of the exponential fall after the attack
  std::vector<float> partials{1.0f};  // amplitude of harmonic 1, 2, 3...
  float inharmonic = 0.0f;            // amplitude of a bell partial at 2.76 × the frequency, decaying faster
};
void AddNote(Track& track, const Note& note);

struct NoiseBurst {
  float start = 0.0f;
  float duration = 0.1f;
  float gain = 0.3f;
  float attack = 0.002f;
  float decay = 0.05f;
  float lowHz = 200.0f;  // band at the start...
  float highHz = 4000.0f;
  float endLowHz = 0.0f;  // ...swept to this band at the end (0 = unchanged)
  float endHighHz = 0.0f;
  float shape = 0.0f;  // 0: attack/decay; 1: a smooth rise and fall over the duration (sin²)
  std::uint32_t seed = 1;
};
void AddNoise(Track& track, const NoiseBurst& burst);

// Scales so the loudest sample is `peak`; a silent track stays silent.
void Normalize(Track& track, float peak);
// Short fades at both ends so a clip never starts or stops with a click.
void FadeEdges(Track& track, float seconds);

// Equal-tempered frequency of a MIDI note number (69 = A4 = 440 Hz).
float MidiToHz(float note);

}  // namespace Engine::Synth
