#include "game/presentation/audio/Audio.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Random.hpp"
#include "game/framework/events/Records.hpp"
#include "game/framework/save/Settings.hpp"

void Audio::Awake() {
  audioSource = gameObject().AddComponent<Engine::AudioSource>();
  AdjustVolume();
  Orvel::Event<SavableChanged>::AddListener(this, &Audio::OnSavableChanged);
  Orvel::Event<AdStarted>::AddListener(this, &Audio::OnAdStarted);
  Orvel::Event<AdFinished>::AddListener(this, &Audio::OnAdFinished);
}

void Audio::OnDestroy() {
  Orvel::Event<SavableChanged>::RemoveListener(this, &Audio::OnSavableChanged);
  Orvel::Event<AdStarted>::RemoveListener(this, &Audio::OnAdStarted);
  Orvel::Event<AdFinished>::RemoveListener(this, &Audio::OnAdFinished);
}

void Audio::AdjustVolume() {
  if (audioSource) audioSource->mute = advertPlaying || !Settings::Default().Get<AudioSettingSavable>()->Value();
}

void Audio::OnSavableChanged(const SavableChanged&) { AdjustVolume(); }

void Audio::OnAdStarted(const AdStarted&) {
  advertPlaying = true;
  AdjustVolume();
}

void Audio::OnAdFinished(const AdFinished&) {
  advertPlaying = false;
  AdjustVolume();
}

void Audio::Play(int index) {
  const int count = static_cast<int>(audioClips.size());
  if (count == 0 || !audioSource) return;
  if (index < 0) index = Engine::Random::Range(0, count);
  if (index >= count) return;
  const Engine::AudioClipPtr& clip = audioClips[static_cast<size_t>(index)];
  if (!clip) return;
  audioSource->pitch = 1.0f + Engine::Random::Range(-pitchVariation, pitchVariation);
  audioSource->volume = volume;
  audioSource->PlayOneShot(clip);
}
