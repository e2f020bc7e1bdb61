#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.hpp"
#include "engine/audio/AudioClip.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/SceneSystem.hpp"

namespace Engine {

class AudioSource;

enum class AudioBackendKind {
  None,      // silent: voices are tracked and counted, nothing is heard (tests, servers)
  Device,    // the default sound device; falls back to None, saying so once, when none opens
  Loopback,  // mixes into memory (CapturedOutput), for tests that listen to the result
};

// Every play that started, for tests and diagnostics (kept by every backend).
struct AudioStats {
  int started = 0;                           // voices started (Play and PlayOneShot with a clip)
  int startedAudible = 0;                    // of those, with a gain above 0 when they started
  std::map<std::string, int> startedByClip;  // by clip name
};

// A voice playing now.
struct AudioVoiceInfo {
  const AudioSource* source = nullptr;
  std::string clipName;
  float gain = 0.0f;  // effective: 0 when muted or master-muted
  float pitch = 1.0f;
  bool loop = false;
  bool oneShot = false;
  double position = 0.0;  // seconds into the clip
};

// Runs the voices of every AudioSource in the scene on one backend. Voices advance by real
// (unscaled) frame time times their pitch: slow motion does not stretch sound.
class AudioSystem : public SceneSystem {
 public:
  explicit AudioSystem(AudioBackendKind kind = AudioBackendKind::None);
  explicit AudioSystem(std::unique_ptr<AudioBackend> backend);
  ~AudioSystem() override;

  AudioBackendKind Kind() const { return kind_; }
  std::string BackendName() const { return backend_->Name(); }

  // Everything: 0..1 on top of each source's volume (the focus-lost mute sets 0).
  void SetMasterVolume(float volume);
  float MasterVolume() const { return masterVolume_; }
  // Holds every voice where it is (the app lost focus); frames stop advancing them too.
  void SetPaused(bool paused);
  bool Paused() const { return paused_; }

  const AudioStats& Stats() const { return stats_; }
  std::vector<AudioVoiceInfo> Voices() const;
  // The loopback mix so far (interleaved stereo floats at OutputSampleRate), or null.
  const std::vector<float>* CapturedOutput() const { return backend_->Captured(); }
  void ClearCapturedOutput() { backend_->ClearCaptured(); }
  int OutputSampleRate() const { return backend_->OutputSampleRate(); }

  void AfterLateUpdate(Scene&) override;
  void OnSceneCleared(Scene&) override;

  // Used by AudioSource.
  void StartVoice(AudioSource& source, const AudioClipPtr& clip, float volumeScale, bool oneShot);
  void StopVoices(const AudioSource& source, bool mainOnly);
  int VoiceCount(const AudioSource& source) const;
  double MainPosition(const AudioSource& source) const;

 private:
  struct Voice {
    std::uint64_t id;
    const AudioSource* owner;
    Ref<AudioSource> ownerRef;
    AudioClipPtr clip;
    float volumeScale;
    bool oneShot;
    double position = 0.0;
    int handle = -1;
  };
  VoiceParams ParamsFor(const Voice& v, const AudioSource& source) const;
  void EndVoice(Voice& v, bool cut);

  AudioBackendKind kind_;
  std::unique_ptr<AudioBackend> backend_;
  std::vector<Voice> voices_;
  std::uint64_t nextId_ = 1;
  AudioStats stats_;
  float masterVolume_ = 1.0f;
  bool paused_ = false;
};

}  // namespace Engine
