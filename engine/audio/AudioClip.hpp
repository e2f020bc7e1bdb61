#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine {

// A piece of sound in memory: interleaved PCM frames (mono or stereo) at a sample rate.
// Clips are immutable once made and shared between sources through AudioClipPtr; a null
// AudioClipPtr is "no clip assigned".
class AudioClip {
 public:
  // Samples are floats in [-1, 1], interleaved by channel. Throws std::invalid_argument for a
  // channel count other than 1 or 2, a non-positive rate, or a sample count that is not a whole
  // number of frames. Non-finite samples are stored as 0 so one bad value cannot poison a mix.
  AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples);
  // A clip whose samples are made by `make` when they (or the clip's length) are first asked for:
  // for sounds made by code, so that a program pays only for the sounds it plays. The same checks
  // apply to what `make` gives. Single-threaded, like the rest of the engine.
  AudioClip(std::string name, int sampleRate, int channels, std::function<std::vector<float>()> make);
  // The same, for a maker whose length is known beforehand: the clip's length and frame count are
  // then answered without making it (a loop scheduled but never heard costs nothing). What `make`
  // gives must have exactly `frames` frames; otherwise reading the samples throws std::logic_error.
  AudioClip(std::string name, int sampleRate, int channels, std::size_t frames,
            std::function<std::vector<float>()> make);
  // 16-bit PCM, as decoders and sound tools produce it.
  static std::shared_ptr<AudioClip> FromInt16(std::string name, int sampleRate, int channels,
                                              const std::vector<std::int16_t>& samples);

  const std::string& Name() const { return name_; }
  int SampleRate() const { return sampleRate_; }
  int Channels() const { return channels_; }
  const std::vector<float>& Samples() const {
    if (make_) Make();
    return samples_;
  }
  std::size_t FrameCount() const {
    if (make_ && knownFrames_) return *knownFrames_;
    return Samples().size() / static_cast<std::size_t>(channels_);
  }
  // Whether the samples exist yet (always, unless the clip is made on first read).
  bool IsMade() const { return !make_; }
  float Length() const { return static_cast<float>(FrameCount()) / static_cast<float>(sampleRate_); }
  // Clamped to [-1, 1] and scaled to 16 bits.
  std::vector<std::int16_t> ToInt16() const;

 private:
  std::string name_;
  int sampleRate_;
  int channels_;
  void Make() const;
  void Check();
  void Adopt(std::vector<float>& samples) const;

  // Mutable because making the samples on first read changes nothing a reader can see.
  mutable std::vector<float> samples_;
  mutable std::function<std::vector<float>()> make_;
  std::optional<std::size_t> knownFrames_;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace Engine
