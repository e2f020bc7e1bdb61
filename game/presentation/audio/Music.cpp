#include "game/presentation/audio/Music.hpp"

#include "engine/core/GameObject.hpp"
#include "game/framework/events/Records.hpp"
#include "game/framework/save/Settings.hpp"

void Music::Awake() {
  audioSource = gameObject().GetComponent<Engine::AudioSource>();
  AdjustVolume();
  Orvel::Event<SavableChanged>::AddListener(this, &Music::OnSavableChanged);
  Orvel::Event<AdStarted>::AddListener(this, &Music::OnAdStarted);
  Orvel::Event<AdFinished>::AddListener(this, &Music::OnAdFinished);
}

void Music::OnDestroy() {
  Orvel::Event<SavableChanged>::RemoveListener(this, &Music::OnSavableChanged);
  Orvel::Event<AdStarted>::RemoveListener(this, &Music::OnAdStarted);
  Orvel::Event<AdFinished>::RemoveListener(this, &Music::OnAdFinished);
}

void Music::AdjustVolume() {
  if (audioSource) audioSource->mute = advertPlaying || !Settings::Default().Get<MusicSettingSavable>()->Value();
}

void Music::OnSavableChanged(const SavableChanged&) { AdjustVolume(); }

void Music::OnAdStarted(const AdStarted&) {
  advertPlaying = true;
  AdjustVolume();
}

void Music::OnAdFinished(const AdFinished&) {
  advertPlaying = false;
  AdjustVolume();
}
