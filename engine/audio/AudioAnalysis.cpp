#include "engine/audio/AudioAnalysis.hpp"

#include <algorithm>
#include <cmath>

namespace Engine::AudioAnalysis {

float Rms(const std::vector<float>& samples, std::size_t begin, std::size_t end) {
  end = std::min(end, samples.size());
  if (begin >= end) return 0.0f;
  double sum = 0.0;
  for (std::size_t i = begin; i < end; ++i) sum += static_cast<double>(samples[i]) * samples[i];
  return static_cast<float>(std::sqrt(sum / static_cast<double>(end - begin)));
}

float Peak(const std::vector<float>& samples, std::size_t begin, std::size_t end) {
  end = std::min(end, samples.size());
  float peak = 0.0f;
  for (std::size_t i = begin; i < end; ++i) peak = std::max(peak, std::fabs(samples[i]));
  return peak;
}

std::vector<float> ToMono(const std::vector<float>& interleaved, int channels) {
  if (channels <= 1) return interleaved;
  std::vector<float> out(interleaved.size() / static_cast<std::size_t>(channels));
  for (std::size_t f = 0; f < out.size(); ++f) {
    float sum = 0.0f;
    for (int c = 0; c < channels; ++c)
      sum += interleaved[f * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)];
    out[f] = sum / static_cast<float>(channels);
  }
  return out;
}

namespace {

// Goertzel power of one frequency over the windowed signal.
double Power(const std::vector<double>& x, double freq, int rate) {
  const double w = 2.0 * M_PI * freq / rate;
  const double coeff = 2.0 * std::cos(w);
  double s1 = 0.0, s2 = 0.0;
  for (double v : x) {
    const double s0 = v + coeff * s1 - s2;
    s2 = s1;
    s1 = s0;
  }
  return s1 * s1 + s2 * s2 - coeff * s1 * s2;
}

}  // namespace

float DominantFrequency(const std::vector<float>& mono, int sampleRate, float minHz, float maxHz,
                        std::size_t maxSamples) {
  const std::size_t n = std::min(mono.size(), maxSamples);
  if (n < 16 || sampleRate <= 0 || maxHz <= minHz) return 0.0f;
  std::vector<double> x(n);
  for (std::size_t i = 0; i < n; ++i) {
    const double hann = 0.5 - 0.5 * std::cos(2.0 * M_PI * static_cast<double>(i) / static_cast<double>(n - 1));
    x[i] = mono[i] * hann;
  }
  const double coarse = std::max(1.0, static_cast<double>(sampleRate) / static_cast<double>(n) / 2.0);
  double best = 0.0, bestPower = 0.0;
  for (double f = minHz; f <= maxHz; f += coarse) {
    const double p = Power(x, f, sampleRate);
    if (p > bestPower) {
      bestPower = p;
      best = f;
    }
  }
  if (bestPower <= 1e-12) return 0.0f;
  const double lo = std::max<double>(minHz, best - coarse), hi = std::min<double>(maxHz, best + coarse);
  for (double f = lo; f <= hi; f += coarse / 50.0) {
    const double p = Power(x, f, sampleRate);
    if (p > bestPower) {
      bestPower = p;
      best = f;
    }
  }
  return static_cast<float>(best);
}

float ToneLevel(const std::vector<float>& mono, int sampleRate, float hz) {
  if (mono.size() < 16 || sampleRate <= 0) return 0.0f;
  const std::size_t n = mono.size();
  std::vector<double> x(n);
  double windowSum = 0.0;
  for (std::size_t i = 0; i < n; ++i) {
    const double hann = 0.5 - 0.5 * std::cos(2.0 * M_PI * static_cast<double>(i) / static_cast<double>(n - 1));
    x[i] = mono[i] * hann;
    windowSum += hann;
  }
  const double p = std::max(0.0, Power(x, hz, sampleRate));
  return static_cast<float>(2.0 * std::sqrt(p) / windowSum);
}

}  // namespace Engine::AudioAnalysis
