#include "engine/audio/AudioBackend.hpp"

#if SNACK_HAVE_OPENAL
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <cmath>
#include <map>

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>

#include "engine/log/Log.hpp"
#endif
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

std::unique_ptr<AudioBackend> OpenDevice(std::string& why) {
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

#if defined(__EMSCRIPTEN__)

// A page may make sound only once the player has touched it (a tap, a click, a key), and making
// the page's audio context is a good part of the start. So in the browser the device opens in the
// handler of the first such event, where the browser lets the context start playing at once. Until
// then voices are only kept: the ones still playing then (the music, a loop) start when the
// device opens; a one-shot that was due before is not heard, as it would not have been anyway.
class PageAudioBackend final : public AudioBackend {
 public:
  PageAudioBackend() {
    Live().push_back(this);
    if (allowed) Open();
  }
  ~PageAudioBackend() override { std::erase(Live(), this); }

  // The page's first touch: every device waiting opens.
  static void Allow() {
    allowed = true;
    for (PageAudioBackend* b : Live()) b->Open();
  }

  std::string Name() const override { return "openal"; }

  int StartVoice(const AudioClipPtr& clip, const VoiceParams& params) override {
    int inner = -1;
    if (device_) {
      inner = device_->StartVoice(clip, params);
      if (inner < 0) return -1;
    }
    const Voice voice{clip, params, inner, true};
    for (std::size_t i = 0; i < voices_.size(); ++i)
      if (!voices_[i].busy) {
        voices_[i] = voice;
        return static_cast<int>(i);
      }
    voices_.push_back(voice);
    return static_cast<int>(voices_.size() - 1);
  }

  void UpdateVoice(int handle, const VoiceParams& params) override {
    if (Voice* v = Get(handle)) {
      v->params = params;
      if (v->inner >= 0) device_->UpdateVoice(v->inner, params);
    }
  }

  void StopVoice(int handle) override {
    if (Voice* v = Get(handle)) {
      if (v->inner >= 0) device_->StopVoice(v->inner);
      *v = Voice{};
    }
  }

  // The system is done with the handle; the device lets its voice finish.
  void ReleaseVoice(int handle) override {
    if (Voice* v = Get(handle)) {
      if (v->inner >= 0) device_->ReleaseVoice(v->inner);
      *v = Voice{};
    }
  }

  void Advance(float seconds) override {
    if (device_) device_->Advance(seconds);
  }

  void SetPaused(bool paused) override {
    paused_ = paused;
    if (device_) device_->SetPaused(paused);
  }

  int OutputSampleRate() const override { return device_ ? device_->OutputSampleRate() : 0; }

 private:
  struct Voice {
    AudioClipPtr clip;
    VoiceParams params;
    int inner = -1;  // the device's voice; -1 while the device is not open, or for a one-shot due before it was
    bool busy = false;
  };

  static std::vector<PageAudioBackend*>& Live() {
    static std::vector<PageAudioBackend*> live;
    return live;
  }

  Voice* Get(int handle) {
    if (handle < 0 || static_cast<std::size_t>(handle) >= voices_.size()) return nullptr;
    Voice& v = voices_[static_cast<std::size_t>(handle)];
    return v.busy ? &v : nullptr;
  }

  void Open() {
    if (device_ || failed_) return;
    std::string why;
    device_ = OpenDevice(why);
    if (!device_) {
      failed_ = true;
      Log::Warn("audio", "no sound in this page ({}); running silent", why);
      return;
    }
    if (paused_) device_->SetPaused(true);
    for (Voice& v : voices_)
      if (v.busy && v.params.loop) v.inner = device_->StartVoice(v.clip, v.params);
  }

  static inline bool allowed = false;
  std::unique_ptr<AudioBackend> device_;
  std::vector<Voice> voices_;
  bool paused_ = false;
  bool failed_ = false;
};

extern "C" EMSCRIPTEN_KEEPALIVE void snack_web_audio_allowed() { PageAudioBackend::Allow(); }

// clang-format off
// The events after which a page may start sound; listened for once, in the capture phase so that
// no handler of the game's can hide them.
EM_JS(void, ListenForFirstTouch, (), {
  if (Module["snackAudioListening"]) return;
  Module["snackAudioListening"] = true;
  var kinds = ["pointerdown", "mousedown", "touchend", "keydown", "click"];
  var touched = function(event) {
    if (event.isTrusted === false) return;
    kinds.forEach(function(kind) { window.removeEventListener(kind, touched, true); });
    Module["_snack_web_audio_allowed"]();
  };
  kinds.forEach(function(kind) { window.addEventListener(kind, touched, true); });
});
// clang-format on

#endif

}  // namespace

std::unique_ptr<AudioBackend> MakeDeviceAudioBackend(std::string& why) {
#if defined(__EMSCRIPTEN__)
  (void)why;
  ListenForFirstTouch();
  return std::make_unique<PageAudioBackend>();
#else
  return OpenDevice(why);
#endif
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
  const ALCint attrs[] = {
      ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT, ALC_FREQUENCY, sampleRate, 0};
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
