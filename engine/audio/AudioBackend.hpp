#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.hpp"

namespace Engine {

// What a voice sounds like right now; the system recomputes it every frame from its source.
struct VoiceParams {
  float gain = 1.0f;  // 0 = silent (muted), already includes the source's volume
  float pitch = 1.0f;
  bool loop = false;
};

// The sound device under the audio system. The system decides when voices start and end (from
// its own clock, so every backend behaves alike); a backend only makes them audible.
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual std::string Name() const = 0;
  // A handle for the new voice, or -1 when the device has no voice left (the play is then silent).
  virtual int StartVoice(const AudioClipPtr& clip, const VoiceParams& params) = 0;
  virtual void UpdateVoice(int handle, const VoiceParams& params) = 0;
  // Cut the voice at once.
  virtual void StopVoice(int handle) = 0;
  // The voice has played to its end by the system's clock: let it finish on the device and reuse it.
  virtual void ReleaseVoice(int handle) = 0;
  // Called once per frame after the voices were updated, with the real time the frame took.
  virtual void Advance(float seconds) {}
  virtual void SetPaused(bool paused) {}
  // What the device rendered so far, interleaved stereo floats at OutputSampleRate, for backends
  // that render into memory; null for the others.
  virtual const std::vector<float>* Captured() const { return nullptr; }
  virtual void ClearCaptured() {}
  virtual int OutputSampleRate() const { return 0; }
};

// Keeps nothing and plays nothing: the headless twin. The system still tracks and counts voices.
std::unique_ptr<AudioBackend> MakeSilentAudioBackend();

// OpenAL Soft on the default output device; null (with the reason in `why`) when no device opens
// or the build has no OpenAL.
std::unique_ptr<AudioBackend> MakeDeviceAudioBackend(std::string& why);

// OpenAL Soft's loopback device: mixes exactly the frame's time into memory (Captured), faster
// than real time and with no sound card. Null (with the reason) when unavailable.
std::unique_ptr<AudioBackend> MakeLoopbackAudioBackend(std::string& why, int sampleRate = 44100);

}  // namespace Engine
