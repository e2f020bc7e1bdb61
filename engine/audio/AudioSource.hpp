#pragma once
#include "engine/audio/AudioClip.hpp"
#include "engine/core/Component.hpp"

namespace Engine {

class AudioSystem;

// Plays clips on its object. One main voice (Play/Stop, may loop) plus any number of one-shots
// that overlap: a new PlayOneShot never cuts an earlier one. Volume, pitch and mute apply live to
// every voice of the source; muting never stops or rewinds, the voices keep running silently.
// Sound is 2D (no position, no attenuation). Needs an AudioSystem in the scene to be heard or
// tracked; without one, plays are only counted (PlayCount).
class AudioSource : public Component {
 public:
  AudioClipPtr clip;    // what Play plays
  float volume = 1.0f;  // 0..1, clamped when applied
  float pitch = 1.0f;   // playback speed and pitch factor; clamped to 0.05..4 when applied
  bool loop = false;    // the main voice restarts at its end
  bool mute = false;
  bool playOnAwake = false;  // Play when enabled

  // Starts `clip` from its beginning on the main voice (restarting it if it was playing).
  // Does nothing without a clip.
  void Play();
  // Stops the main voice and every one-shot.
  void Stop();
  // Plays `oneShotClip` once, alongside whatever plays already; its volume is volume × volumeScale.
  void PlayOneShot(AudioClipPtr oneShotClip, float volumeScale = 1.0f);

  bool IsPlaying() const;  // any voice of this source is playing (muted voices count)
  int PlayingVoiceCount() const;
  float TimePosition() const;                   // seconds into the main voice's clip, 0 when it is not playing
  int PlayCount() const { return playCount_; }  // Play and PlayOneShot calls that had a clip

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  AudioSystem* System() const;
  int playCount_ = 0;
};

}  // namespace Engine
