#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/audio/SoundBank.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Scene.hpp"

struct SavableChanged;
struct AdStarted;
struct AdFinished;

// The game's generated sounds, made once per run (building them takes a few milliseconds) and
// shared by every scene.
std::shared_ptr<const Engine::SoundBank> GameSoundBank();

// Finds a feedback table's clip by name in the bank. "merge" is the chime of the merge being made
// (one step higher for each kind up the ladder); other names are the bank's own.
std::function<Engine::AudioClipPtr(const std::string&)> FeedbackClipFinder(std::shared_ptr<const Engine::SoundBank> bank);

// The sounds that do not come from the feedback table: the music loop, a click for every button of
// the UI, a coin whenever the currency changes. The music is muted while the music setting is off,
// the click and coin while the sound setting is off, and both while an advert plays; muting never
// stops the music, it keeps running silently.
class GameSounds : public Engine::Component {
 public:
  std::shared_ptr<const Engine::SoundBank> bank;
  Engine::Ref<Engine::AudioSource> music;    // plays the music loop from the first frame
  Engine::Ref<Engine::AudioSource> effects;  // clicks and coins

  void OnSavableChanged(const SavableChanged& record);
  void OnAdStarted(const AdStarted& record);
  void OnAdFinished(const AdFinished& record);
  void OnButtonClicked();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void AdjustVolume();
  bool advertPlaying = false;
};

// Adds the "Sounds" object with its two sources and GameSounds. Call it after the UI composition:
// the buttons that exist on the first frame get their click.
void ComposeGameSounds(Engine::Scene& scene);
