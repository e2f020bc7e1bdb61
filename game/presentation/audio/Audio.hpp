#pragma once
#include <vector>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Component.hpp"

struct SavableChanged;
struct AdStarted;
struct AdFinished;

// Base of the one-shot effect players: a random clip of a list at a random pitch around 1, on a
// source of its own that it adds to its object when created. Every player obeys the sound setting
// (AudioSettingSavable) and falls silent while an advert plays; muting never stops what plays.
//
// Subclasses subscribe to their trigger in Awake and unsubscribe in OnDestroy, each calling the
// base first, and play with Play(-1).
class Audio : public Engine::Component {
 public:
  std::vector<Engine::AudioClipPtr> audioClips;  // the alternatives for this effect; null entries stay silent
  float volume = 1.0f;
  float pitchVariation = 0.0f;                   // the pitch is 1 ± up to this much, both ends included
  Engine::Ref<Engine::AudioSource> audioSource;  // added on creation

  // Plays audioClips[index] once, alongside what plays already; a negative index picks one at
  // random. No clips, an empty entry, or an index past the list: nothing plays.
  void Play(int index);

  void OnSavableChanged(const SavableChanged& record);
  void OnAdStarted(const AdStarted& record);
  void OnAdFinished(const AdFinished& record);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void AdjustVolume();
  bool advertPlaying = false;
};
