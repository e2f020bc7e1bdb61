#pragma once
#include <cstddef>
#include <vector>

namespace Engine::AudioAnalysis {

// Measures of rendered or generated sound, for tests and for tuning generated clips.
// Ranges are [begin, end) sample indices into the buffer as given; end is clamped to its size.
float Rms(const std::vector<float>& samples, std::size_t begin = 0, std::size_t end = static_cast<std::size_t>(-1));
float Peak(const std::vector<float>& samples, std::size_t begin = 0, std::size_t end = static_cast<std::size_t>(-1));
// Interleaved frames averaged down to one channel.
std::vector<float> ToMono(const std::vector<float>& interleaved, int channels);
// The strongest frequency between minHz and maxHz in the first `maxSamples` samples (Hann-windowed
// spectrum, searched coarse then fine). 0 for a silent or empty buffer.
float DominantFrequency(const std::vector<float>& mono, int sampleRate, float minHz, float maxHz,
                        std::size_t maxSamples = 8192);
// The amplitude of a sine at `hz` in the buffer (a full-scale sine gives about 1).
float ToneLevel(const std::vector<float>& mono, int sampleRate, float hz);

}  // namespace Engine::AudioAnalysis
