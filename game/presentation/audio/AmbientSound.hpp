#pragma once
#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Routine.hpp"

struct SavableChanged;
struct AdStarted;
struct AdFinished;

// An endless ambience from one clip, played again before it ends so consecutive plays overlap by
// transitionDuration. Obeys the sound setting and falls silent during adverts (muted, never stopped).
//
// The waits are real time: sound plays at real speed, so waiting on game time would open gaps in
// slow motion. The overlap is at most half the clip, so a clip shorter than twice the overlap
// still plays through half of itself before it is started again instead of restarting every frame.
class AmbientSound : public Engine::Component {
 public:
  Engine::AudioClipPtr audioClip;
  float transitionDuration = 2.0f;               // seconds two consecutive plays overlap
  Engine::Ref<Engine::AudioSource> audioSource;  // found on its object when created

  // Seconds from one play's start to the next.
  float Interval() const;

  void OnSavableChanged(const SavableChanged& record);
  void OnAdStarted(const AdStarted& record);
  void OnAdFinished(const AdFinished& record);

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  Engine::Routine Ambience();
  void AdjustVolume();
  bool advertPlaying = false;
};
