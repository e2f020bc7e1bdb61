#include "engine/audio/AudioClip.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Engine {

AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples)
    : name_(std::move(name)), sampleRate_(sampleRate), channels_(channels), samples_(std::move(samples)) {
  Check();
  Adopt(samples_);
}

AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::function<std::vector<float>()> make)
    : name_(std::move(name)), sampleRate_(sampleRate), channels_(channels), make_(std::move(make)) {
  Check();
  if (!make_) throw std::invalid_argument("audio clip '" + name_ + "': nothing makes its samples");
}

AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::size_t frames,
                     std::function<std::vector<float>()> make)
    : AudioClip(std::move(name), sampleRate, channels, std::move(make)) {
  knownFrames_ = frames;
}

void AudioClip::Make() const {
  std::vector<float> made = make_();
  Adopt(made);
  if (knownFrames_ && made.size() != *knownFrames_ * static_cast<std::size_t>(channels_))
    throw std::logic_error("audio clip '" + name_ + "': made " +
                           std::to_string(made.size() / static_cast<std::size_t>(channels_)) +
                           " frames where its length promised " + std::to_string(*knownFrames_));
  samples_ = std::move(made);
  make_ = nullptr;
}

void AudioClip::Adopt(std::vector<float>& samples) const {
  if (samples.size() % static_cast<std::size_t>(channels_) != 0)
    throw std::invalid_argument("audio clip '" + name_ + "': " + std::to_string(samples.size()) +
                                " samples is not a whole number of stereo frames");
  for (float& s : samples)
    if (!std::isfinite(s)) s = 0.0f;
}

void AudioClip::Check() {
  if (channels_ != 1 && channels_ != 2)
    throw std::invalid_argument("audio clip '" + name_ + "': " + std::to_string(channels_) +
                                " channels (only mono and stereo are supported)");
  if (sampleRate_ <= 0)
    throw std::invalid_argument("audio clip '" + name_ + "': sample rate " + std::to_string(sampleRate_));
}

std::shared_ptr<AudioClip> AudioClip::FromInt16(std::string name, int sampleRate, int channels,
                                                const std::vector<std::int16_t>& samples) {
  std::vector<float> f(samples.size());
  std::transform(samples.begin(), samples.end(), f.begin(),
                 [](std::int16_t s) { return static_cast<float>(s) / 32768.0f; });
  return std::make_shared<AudioClip>(std::move(name), sampleRate, channels, std::move(f));
}

std::vector<std::int16_t> AudioClip::ToInt16() const {
  const std::vector<float>& samples = Samples();
  std::vector<std::int16_t> out(samples.size());
  std::transform(samples.begin(), samples.end(), out.begin(),
                 [](float s) { return static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f)); });
  return out;
}

}  // namespace Engine
