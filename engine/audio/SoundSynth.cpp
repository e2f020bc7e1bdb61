#include "engine/audio/SoundSynth.hpp"

#include <algorithm>
#include <cmath>

namespace Engine::Synth {

namespace {

constexpr double TwoPi = 6.283185307179586;

float Envelope(float t, float attack, float decay, float duration) {
  if (t < 0.0f) return 0.0f;
  float e = t < attack ? t / attack : std::exp(-(t - attack) / std::max(decay, 1e-4f));
  const float fade = 0.005f;  // the cut at the end of the note
  if (t > duration - fade) e *= std::max(0.0f, (duration - t) / fade);
  return e;
}

// xorshift: cheap, deterministic, independent of the game's random generator.
struct NoiseSource {
  std::uint32_t state;
  float Next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<float>(state) / 2147483648.0f - 1.0f;
  }
};

}  // namespace

Track::Track(int rate, float seconds, bool wrapAround)
    : sampleRate(rate), samples(SamplesFor(rate, seconds), 0.0f), wrap(wrapAround) {}

std::size_t Track::SamplesFor(int rate, float seconds) {
  return static_cast<std::size_t>(std::max(0.0f, seconds) * static_cast<float>(rate));
}

std::size_t Track::Index(float seconds) const {
  return static_cast<std::size_t>(std::max(0.0f, seconds) * static_cast<float>(sampleRate));
}

void Track::Add(std::size_t index, float value) {
  if (samples.empty()) return;
  if (wrap) index %= samples.size();
  if (index < samples.size()) samples[index] += value;
}

float MidiToHz(float note) { return 440.0f * std::pow(2.0f, (note - 69.0f) / 12.0f); }

void AddNote(Track& track, const Note& n) {
  const std::size_t first = track.Index(n.start);
  const auto count = static_cast<std::size_t>(n.duration * static_cast<float>(track.sampleRate));
  const double dt = 1.0 / track.sampleRate;
  const double nyquist = track.sampleRate * 0.5;
  double phase = 0.0;
  double bellPhase = 0.0;
  for (std::size_t i = 0; i < count; ++i) {
    const float t = static_cast<float>(i * dt);
    double f = n.frequency;
    if (n.endFrequency > 0.0f) f = n.frequency * std::pow(n.endFrequency / n.frequency, t / n.duration);
    phase += TwoPi * f * dt;
    double v = 0.0;
    for (std::size_t h = 0; h < n.partials.size(); ++h) {
      if (f * static_cast<double>(h + 1) >= nyquist) break;  // no aliasing
      v += n.partials[h] * std::sin(phase * static_cast<double>(h + 1));
    }
    float sample = static_cast<float>(v) * Envelope(t, n.attack, n.decay, n.duration);
    if (n.inharmonic > 0.0f && f * 2.76 < nyquist) {
      bellPhase += TwoPi * f * 2.76 * dt;
      sample +=
          n.inharmonic * static_cast<float>(std::sin(bellPhase)) * Envelope(t, n.attack, n.decay * 0.35f, n.duration);
    }
    track.Add(first + i, sample * n.gain);
  }
}

void AddNoise(Track& track, const NoiseBurst& b) {
  const std::size_t first = track.Index(b.start);
  const auto count = static_cast<std::size_t>(b.duration * static_cast<float>(track.sampleRate));
  NoiseSource noise{b.seed ? b.seed : 1u};
  // Band-pass as a high-pass then a low-pass, each a one-pole filter whose corner may sweep.
  float low = 0.0f, lowOfHigh = 0.0f;
  const float rate = static_cast<float>(track.sampleRate);
  for (std::size_t i = 0; i < count; ++i) {
    const float u = count > 1 ? static_cast<float>(i) / static_cast<float>(count - 1) : 0.0f;
    const float loHz = b.endLowHz > 0.0f ? b.lowHz + (b.endLowHz - b.lowHz) * u : b.lowHz;
    const float hiHz = b.endHighHz > 0.0f ? b.highHz + (b.endHighHz - b.highHz) * u : b.highHz;
    const float aHigh = 1.0f - std::exp(-6.2831853f * hiHz / rate);
    const float aLow = 1.0f - std::exp(-6.2831853f * loHz / rate);
    const float x = noise.Next();
    low += aHigh * (x - low);               // keeps what is below the upper corner
    lowOfHigh += aLow * (low - lowOfHigh);  // what is below the lower corner, removed next
    const float band = low - lowOfHigh;
    const float t = static_cast<float>(i) / rate;
    float env;
    if (b.shape > 0.0f) {
      const float s = std::sin(3.14159265f * u);
      env = (1.0f - b.shape) * Envelope(t, b.attack, b.decay, b.duration) + b.shape * s * s;
    } else {
      env = Envelope(t, b.attack, b.decay, b.duration);
    }
    track.Add(first + i, band * env * b.gain);
  }
}

void Normalize(Track& track, float peak) {
  float m = 0.0f;
  for (float s : track.samples) m = std::max(m, std::fabs(s));
  if (m <= 1e-9f) return;
  const float k = peak / m;
  for (float& s : track.samples) s *= k;
}

void FadeEdges(Track& track, float seconds) {
  const std::size_t n = std::min(track.samples.size() / 2, track.Index(seconds));
  for (std::size_t i = 0; i < n; ++i) {
    const float g = static_cast<float>(i) / static_cast<float>(n);
    track.samples[i] *= g;
    track.samples[track.samples.size() - 1 - i] *= g;
  }
}

}  // namespace Engine::Synth
