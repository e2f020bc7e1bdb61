#include "engine/audio/AudioSource.hpp"

#include "engine/audio/AudioSystem.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"

namespace Engine {

AudioSystem* AudioSource::System() const { return scene().GetSystem<AudioSystem>(); }

void AudioSource::Play() {
  if (!clip) return;
  ++playCount_;
  if (AudioSystem* s = System()) {
    s->StopVoices(*this, true);
    s->StartVoice(*this, clip, 1.0f, false);
  }
}

void AudioSource::Stop() {
  if (AudioSystem* s = System()) s->StopVoices(*this, false);
}

void AudioSource::PlayOneShot(AudioClipPtr oneShotClip, float volumeScale) {
  if (!oneShotClip) return;
  ++playCount_;
  if (AudioSystem* s = System()) s->StartVoice(*this, oneShotClip, volumeScale, true);
}

bool AudioSource::IsPlaying() const { return PlayingVoiceCount() > 0; }

int AudioSource::PlayingVoiceCount() const {
  const AudioSystem* s = System();
  return s ? s->VoiceCount(*this) : 0;
}

float AudioSource::TimePosition() const {
  const AudioSystem* s = System();
  return s ? static_cast<float>(s->MainPosition(*this)) : 0.0f;
}

void AudioSource::OnEnable() {
  if (playOnAwake) Play();
}

// A disabled source is silent, as an inactive speaker would be; muting is how to keep it running.
void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { Stop(); }

}  // namespace Engine
