#include "engine/audio/AudioBackend.hpp"

#if SNACK_HAVE_OPENAL
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <cmath>
#include <map>
#endif

namespace Engine {

#if SNACK_HAVE_OPENAL

namespace {

// One OpenAL device and context. Each voice is an AL source from a pool; each clip is uploaded
// once as an AL buffer (kept while the clip lives).
class OpenAlBackend final : public AudioBackend {
 public:
  struct LoopbackFns {
    LPALCRENDERSAMPLESSOFT render = nullptr;
  };

  OpenAlBackend(ALCdevice* device, ALCcontext* context, std::string name, LoopbackFns loopback, int rate)
      : device_(device), context_(context), name_(std::move(name)), loopback_(loopback), rate_(rate) {
    MakeCurrent();
    // Sound is 2D: sources sit on the listener, so distance must never attenuate them.
    alDistanceModel(AL_NONE);
  }

  ~OpenAlBackend() override {
    MakeCurrent();
    for (Slot& s : slots_) {
      alSourceStop(s.source);
      alDeleteSources(1, &s.source);
    }
    for (auto& [key, b] : buffers_) alDeleteBuffers(1, &b.buffer);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    alcCloseDevice(device_);
  }

  std::string Name() const override { return name_; }

  int StartVoice(const AudioClipPtr& clip, const VoiceParams& params) override {
    MakeCurrent();
    const ALuint buffer = BufferFor(clip);
    if (!buffer) return -1;
    const int handle = FreeSlot();
    if (handle < 0) return -1;
    Slot& s = slots_[static_cast<size_t>(handle)];
    s.clip = clip;
    s.busy = true;
    s.released = false;
    alSourcei(s.source, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcei(s.source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(s.source, AL_POSITION, 0, 0, 0);
    Apply(s, params);
    alSourcePlay(s.source);
    if (paused_) alSourcePause(s.source);
    return handle;
  }

  void UpdateVoice(int handle, const VoiceParams& params) override {
    if (Slot* s = Get(handle)) {
      MakeCurrent();
      Apply(*s, params);
    }
  }

  void StopVoice(int handle) override {
    if (Slot* s = Get(handle)) {
      MakeCurrent();
      alSourceStop(s->source);
      alSourcei(s->source, AL_BUFFER, 0);
      s->busy = false;
      s->clip.reset();
    }
  }

  void ReleaseVoice(int handle) override {
    if (Slot* s = Get(handle)) s->released = true;
  }

  void Advance(float seconds) override {
    if (!loopback_.render) return;
    MakeCurrent();
    pending_ += static_cast<double>(seconds) * rate_;
    // A frame time in float seldom gives a whole number of samples: carry the rest over, and do
    // not let float error drop a sample that is due.
    const auto frames = static_cast<ALCsizei>(std::floor(pending_ + 1e-3));
    if (frames <= 0) return;
    pending_ -= frames;
    const size_t at = captured_.size();
    captured_.resize(at + static_cast<size_t>(frames) * 2);
    loopback_.render(device_, captured_.data() + at, frames);
  }

  void SetPaused(bool paused) override {
    if (paused == paused_) return;
    paused_ = paused;
    MakeCurrent();
    for (Slot& s : slots_) {
      if (!s.busy) continue;
      if (paused) {
        ALint state = 0;
        alGetSourcei(s.source, AL_SOURCE_STATE, &state);
        if (state == AL_PLAYING) alSourcePause(s.source);
      } else {
        ALint state = 0;
        alGetSourcei(s.source, AL_SOURCE_STATE, &state);
        if (state == AL_PAUSED) alSourcePlay(s.source);
      }
    }
  }

  const std::vector<float>* Captured() const override { return loopback_.render ? &captured_ : nullptr; }
  void ClearCaptured() override { captured_.clear(); }
  int OutputSampleRate() const override { return rate_; }

 private:
  struct Slot {
    ALuint source = 0;
    AudioClipPtr clip;
    bool busy = false;
    bool released = false;
  };
  struct Buffer {
    std::weak_ptr<const AudioClip> clip;
    ALuint buffer = 0;
  };

  void MakeCurrent() {
    if (alcGetCurrentContext() != context_) alcMakeContextCurrent(context_);
  }

  Slot* Get(int handle) {
    if (handle < 0 || static_cast<size_t>(handle) >= slots_.size()) return nullptr;
    Slot& s = slots_[static_cast<size_t>(handle)];
    return s.busy ? &s : nullptr;
  }

  static void Apply(const Slot& s, const VoiceParams& p) {
    alSourcef(s.source, AL_GAIN, std::max(0.0f, p.gain));
    alSourcef(s.source, AL_PITCH, std::max(0.01f, p.pitch));
    alSourcei(s.source, AL_LOOPING, p.loop ? AL_TRUE : AL_FALSE);
  }

  // A slot whose voice the system gave up and that has gone quiet is free again.
  int FreeSlot() {
    for (size_t i = 0; i < slots_.size(); ++i) {
      Slot& s = slots_[i];
      if (s.busy && s.released) {
        ALint state = 0;
        alGetSourcei(s.source, AL_SOURCE_STATE, &state);
        if (state == AL_STOPPED || state == AL_INITIAL) {
          alSourcei(s.source, AL_BUFFER, 0);
          s.busy = false;
          s.clip.reset();
        }
      }
      if (!s.busy) return static_cast<int>(i);
    }
    Slot s;
    alGetError();
    alGenSources(1, &s.source);
    if (alGetError() != AL_NO_ERROR) return -1;  // the device's voice limit
    slots_.push_back(std::move(s));
    return static_cast<int>(slots_.size() - 1);
  }

  ALuint BufferFor(const AudioClipPtr& clip) {
    // Drop buffers of clips that are gone (no slot can hold them: slots keep their clip alive).
    for (auto it = buffers_.begin(); it != buffers_.end();) {
      if (it->second.clip.expired()) {
        alDeleteBuffers(1, &it->second.buffer);
        it = buffers_.erase(it);
      } else {
        ++it;
      }
    }
    auto it = buffers_.find(clip.get());
    if (it != buffers_.end()) return it->second.buffer;
    Buffer b{clip, 0};
    alGetError();
    alGenBuffers(1, &b.buffer);
    if (alGetError() != AL_NO_ERROR) return 0;
    const std::vector<std::int16_t> pcm = clip->ToInt16();
    alBufferData(b.buffer, clip->Channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, pcm.data(),
                 static_cast<ALsizei>(pcm.size() * sizeof(std::int16_t)), clip->SampleRate());
    if (alGetError() != AL_NO_ERROR) {
      alDeleteBuffers(1, &b.buffer);
      return 0;
    }
    buffers_[clip.get()] = b;
    return b.buffer;
  }

  ALCdevice* device_;
  ALCcontext* context_;
  std::string name_;
  LoopbackFns loopback_;
  int rate_;
  std::vector<Slot> slots_;
  std::map<const AudioClip*, Buffer> buffers_;
  std::vector<float> captured_;
  double pending_ = 0.0;
  bool paused_ = false;
};

}  // namespace

std::unique_ptr<AudioBackend> MakeDeviceAudioBackend(std::string& why) {
  ALCdevice* device = alcOpenDevice(nullptr);
  if (!device) {
    why = "the default output device did not open";
    return nullptr;
  }
  ALCcontext* context = alcCreateContext(device, nullptr);
  if (!context) {
    alcCloseDevice(device);
    why = "the output device gave no context";
    return nullptr;
  }
  ALCint rate = 44100;
  alcGetIntegerv(device, ALC_FREQUENCY, 1, &rate);
  return std::make_unique<OpenAlBackend>(device, context, "openal", OpenAlBackend::LoopbackFns{}, rate);
}

std::unique_ptr<AudioBackend> MakeLoopbackAudioBackend(std::string& why, int sampleRate) {
  if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
    why = "OpenAL has no ALC_SOFT_loopback";
    return nullptr;
  }
  auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
  auto render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
  auto supported =
      reinterpret_cast<LPALCISRENDERFORMATSUPPORTEDSOFT>(alcGetProcAddress(nullptr, "alcIsRenderFormatSupportedSOFT"));
  if (!open || !render || !supported) {
    why = "ALC_SOFT_loopback entry points are missing";
    return nullptr;
  }
  ALCdevice* device = open(nullptr);
  if (!device) {
    why = "the loopback device did not open";
    return nullptr;
  }
  if (!supported(device, sampleRate, ALC_STEREO_SOFT, ALC_FLOAT_SOFT)) {
    alcCloseDevice(device);
    why = "the loopback device cannot render stereo floats";
    return nullptr;
  }
  const ALCint attrs[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
                          ALC_FREQUENCY, sampleRate, 0};
  ALCcontext* context = alcCreateContext(device, attrs);
  if (!context) {
    alcCloseDevice(device);
    why = "the loopback device gave no context";
    return nullptr;
  }
  return std::make_unique<OpenAlBackend>(device, context, "openal-loopback", OpenAlBackend::LoopbackFns{render},
                                         sampleRate);
}

#else

std::unique_ptr<AudioBackend> MakeDeviceAudioBackend(std::string& why) {
  why = "built without OpenAL";
  return nullptr;
}

std::unique_ptr<AudioBackend> MakeLoopbackAudioBackend(std::string& why, int) {
  why = "built without OpenAL";
  return nullptr;
}

#endif

}  // namespace Engine
