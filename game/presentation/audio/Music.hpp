#pragma once
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Component.hpp"

struct SavableChanged;
struct AdStarted;
struct AdFinished;

// The background music: mutes the audio source on its own object (which holds the clip, the loop
// and the start on load) while the music setting (MusicSettingSavable) is off or an advert plays.
// The music keeps running silently and is heard again where it is.
class Music : public Engine::Component {
 public:
  Engine::Ref<Engine::AudioSource> audioSource;  // found on its object when created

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
