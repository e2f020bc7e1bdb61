#include "game/presentation/audio/AmbientSound.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "game/framework/events/Records.hpp"
#include "game/framework/save/Settings.hpp"

void AmbientSound::Awake() {
  audioSource = gameObject().GetComponent<Engine::AudioSource>();
  AdjustVolume();
  Orvel::Event<SavableChanged>::AddListener(this, &AmbientSound::OnSavableChanged);
  Orvel::Event<AdStarted>::AddListener(this, &AmbientSound::OnAdStarted);
  Orvel::Event<AdFinished>::AddListener(this, &AmbientSound::OnAdFinished);
}

void AmbientSound::OnDestroy() {
  Orvel::Event<SavableChanged>::RemoveListener(this, &AmbientSound::OnSavableChanged);
  Orvel::Event<AdStarted>::RemoveListener(this, &AmbientSound::OnAdStarted);
  Orvel::Event<AdFinished>::RemoveListener(this, &AmbientSound::OnAdFinished);
}

void AmbientSound::Start() { StartRoutine(Ambience()); }

float AmbientSound::Interval() const {
  if (!audioClip) return 0.0f;
  const float length = audioClip->Length();
  return length - std::clamp(transitionDuration, 0.0f, length * 0.5f);
}

Engine::Routine AmbientSound::Ambience() {
  while (audioClip && audioSource && audioClip->Length() > 0.0f) {
    audioSource->PlayOneShot(audioClip);
    co_await Engine::WaitForSecondsRealtime(Interval());
  }
}

void AmbientSound::AdjustVolume() {
  if (audioSource) audioSource->mute = advertPlaying || !Settings::Default().Get<AudioSettingSavable>()->Value();
}

void AmbientSound::OnSavableChanged(const SavableChanged&) { AdjustVolume(); }

void AmbientSound::OnAdStarted(const AdStarted&) {
  advertPlaying = true;
  AdjustVolume();
}

void AmbientSound::OnAdFinished(const AdFinished&) {
  advertPlaying = false;
  AdjustVolume();
}
