#include "engine/audio/AudioSystem.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/audio/AudioSource.hpp"
#include "engine/core/Time.hpp"
#include "engine/log/Log.hpp"
#include "engine/math/Math.hpp"

namespace Engine {

namespace {

std::unique_ptr<AudioBackend> OpenBackend(AudioBackendKind kind) {
  std::string why;
  std::unique_ptr<AudioBackend> b;
  if (kind == AudioBackendKind::Device) {
    b = MakeDeviceAudioBackend(why);
    if (!b) {
      // Once per process: a game that reloads its scene should not repeat itself.
      static bool said = false;
      if (!said) Log::Warn("audio", "no sound device ({}); running silent", why);
      said = true;
    }
  } else if (kind == AudioBackendKind::Loopback) {
    b = MakeLoopbackAudioBackend(why);
    if (!b) Log::Warn("audio", "no loopback mixer ({}); running silent", why);
  }
  return b ? std::move(b) : MakeSilentAudioBackend();
}

}  // namespace

AudioSystem::AudioSystem(AudioBackendKind kind) : kind_(kind), backend_(OpenBackend(kind)) {
  if (backend_->Name() == "silent") kind_ = AudioBackendKind::None;
}

AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> backend)
    : kind_(AudioBackendKind::None), backend_(backend ? std::move(backend) : MakeSilentAudioBackend()) {}

AudioSystem::~AudioSystem() {
  for (Voice& v : voices_)
    if (v.handle >= 0) backend_->StopVoice(v.handle);
}

void AudioSystem::SetMasterVolume(float volume) {
  masterVolume_ = Math::Clamp01(volume);
  for (Voice& v : voices_)
    if (const AudioSource* s = v.ownerRef.Get(); s && v.handle >= 0) backend_->UpdateVoice(v.handle, ParamsFor(v, *s));
}

void AudioSystem::SetPaused(bool paused) {
  paused_ = paused;
  backend_->SetPaused(paused);
}

VoiceParams AudioSystem::ParamsFor(const Voice& v, const AudioSource& s) const {
  VoiceParams p;
  p.gain = s.mute ? 0.0f : Math::Clamp01(s.volume) * std::max(0.0f, v.volumeScale) * masterVolume_;
  p.pitch = Math::Clamp(s.pitch, 0.05f, 4.0f);
  p.loop = !v.oneShot && s.loop;
  return p;
}

void AudioSystem::StartVoice(AudioSource& source, const AudioClipPtr& clip, float volumeScale, bool oneShot) {
  if (!clip || clip->FrameCount() == 0) return;
  Voice v{nextId_++, &source, Ref<AudioSource>(&source), clip, volumeScale, oneShot};
  const VoiceParams p = ParamsFor(v, source);
  v.handle = backend_->StartVoice(clip, p);
  ++stats_.started;
  if (p.gain > 0.0f) ++stats_.startedAudible;
  ++stats_.startedByClip[clip->Name()];
  voices_.push_back(std::move(v));
}

void AudioSystem::EndVoice(Voice& v, bool cut) {
  if (v.handle >= 0) {
    if (cut)
      backend_->StopVoice(v.handle);
    else
      backend_->ReleaseVoice(v.handle);
  }
  v.handle = -1;
  v.owner = nullptr;
}

void AudioSystem::StopVoices(const AudioSource& source, bool mainOnly) {
  for (Voice& v : voices_)
    if (v.owner == &source && (!mainOnly || !v.oneShot)) EndVoice(v, true);
  std::erase_if(voices_, [](const Voice& v) { return v.owner == nullptr; });
}

int AudioSystem::VoiceCount(const AudioSource& source) const {
  return static_cast<int>(
      std::count_if(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.owner == &source; }));
}

double AudioSystem::MainPosition(const AudioSource& source) const {
  for (const Voice& v : voices_)
    if (v.owner == &source && !v.oneShot) return v.position;
  return 0.0;
}

void AudioSystem::AfterLateUpdate(Scene&) {
  const float dt = paused_ ? 0.0f : Time::UnscaledDeltaTime();
  for (Voice& v : voices_) {
    const AudioSource* s = v.ownerRef.Get();
    if (!s) {  // its source was freed without OnDestroy reaching us (should not happen, but never leak a voice)
      EndVoice(v, true);
      continue;
    }
    const VoiceParams p = ParamsFor(v, *s);
    if (v.handle >= 0) backend_->UpdateVoice(v.handle, p);
    const double length = v.clip->Length();
    v.position += static_cast<double>(dt) * p.pitch;
    if (v.position >= length) {
      if (p.loop)
        v.position = std::fmod(v.position, length);
      else
        EndVoice(v, false);
    }
  }
  std::erase_if(voices_, [](const Voice& v) { return v.owner == nullptr; });
  backend_->Advance(dt);
}

void AudioSystem::OnSceneCleared(Scene&) {
  for (Voice& v : voices_) EndVoice(v, true);
  voices_.clear();
}

std::vector<AudioVoiceInfo> AudioSystem::Voices() const {
  std::vector<AudioVoiceInfo> out;
  for (const Voice& v : voices_) {
    const AudioSource* s = v.ownerRef.Get();
    if (!s) continue;
    const VoiceParams p = ParamsFor(v, *s);
    out.push_back({s, v.clip->Name(), p.gain, p.pitch, p.loop, v.oneShot, v.position});
  }
  return out;
}

}  // namespace Engine
