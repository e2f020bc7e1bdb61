/*
 * Plays music, button clicks and coins through two audio sources, one for the loop and one for
 * short effects. Awake subscribes to the savable and advert records, and their handlers go through
 * AdjustVolume, which alone decides the muting. OnDestroy must remove each listener that Awake
 * added, or the event would keep calling a destroyed component.
 */
#include "game/scene/sound/GameSounds.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "game/framework/events/Records.hpp"
#include "game/framework/save/GameStateSavables.hpp"
#include "game/framework/save/Settings.hpp"

std::shared_ptr<const Engine::SoundBank> GameSoundBank() {
  static const auto bank = std::make_shared<const Engine::SoundBank>();
  return bank;
}

std::function<Engine::AudioClipPtr(const std::string&)> FeedbackClipFinder(std::shared_ptr<const Engine::SoundBank> bank) {
  return [bank = std::move(bank)](const std::string& name) -> Engine::AudioClipPtr {
    if (!bank) return nullptr;
    if (name == "merge") {
      // The feedback of a merge is played while its record is being delivered, so Last is that merge.
      const auto merge = Orvel::Event<MergeItems>::Last();
      // With no merge remembered, the chime falls back to 0.
      return bank->MergeChime(merge ? merge->NextId : 0);
    }
    return bank->Find(name);
  };
}

void GameSounds::Awake() {
  Orvel::Event<SavableChanged>::AddListener(this, &GameSounds::OnSavableChanged);
  Orvel::Event<AdStarted>::AddListener(this, &GameSounds::OnAdStarted);
  Orvel::Event<AdFinished>::AddListener(this, &GameSounds::OnAdFinished);
  AdjustVolume();
}

void GameSounds::OnDestroy() {
  Orvel::Event<SavableChanged>::RemoveListener(this, &GameSounds::OnSavableChanged);
  Orvel::Event<AdStarted>::RemoveListener(this, &GameSounds::OnAdStarted);
  Orvel::Event<AdFinished>::RemoveListener(this, &GameSounds::OnAdFinished);
}

void GameSounds::Start() {
  // The true takes in buttons on hidden panels too, which would otherwise stay silent once their
  // panel opens.
  for (Engine::Button* button : scene().FindObjectsOfType<Engine::Button>(true))
    button->onClick.AddListener(this, &GameSounds::OnButtonClicked);
  if (music && bank) {
    music->clip = bank->MusicLoop();
    music->loop = true;
    music->volume = 0.45f;
    music->Play();
  }
}

void GameSounds::AdjustVolume() {
  const bool sound = Settings::Default().Get<AudioSettingSavable>()->Value();
  const bool musicOn = Settings::Default().Get<MusicSettingSavable>()->Value();
  // Worked out afresh from the settings and the advert flag, so no earlier state has to be
  // restored. If an advert ends while the music setting is off, false || !false still mutes.
  if (music) music->mute = advertPlaying || !musicOn;
  if (effects) effects->mute = advertPlaying || !sound;
}

void GameSounds::OnSavableChanged(const SavableChanged& record) {
  AdjustVolume();
  // The cast gives null for any other savable, so a changed setting makes no coin sound. Muting is
  // updated first, so the coin follows the current setting.
  if (dynamic_cast<const CurrencySavable*>(record.Savable) && effects && bank) effects->PlayOneShot(bank->Coin());
}

void GameSounds::OnAdStarted(const AdStarted&) {
  advertPlaying = true;
  AdjustVolume();
}

void GameSounds::OnAdFinished(const AdFinished&) {
  advertPlaying = false;
  AdjustVolume();
}

void GameSounds::OnButtonClicked() {
  if (effects && bank) effects->PlayOneShot(bank->UiClick(), 0.8f);
}

void ComposeGameSounds(Engine::Scene& scene) {
  scene.Batch([&] {
    Engine::GameObject& object = scene.CreateObject("Sounds");
    auto* musicSource = object.AddComponent<Engine::AudioSource>();
    auto* effectSource = object.AddComponent<Engine::AudioSource>();
    auto* sounds = object.AddComponent<GameSounds>();
    sounds->bank = GameSoundBank();
    sounds->music = musicSource;
    sounds->effects = effectSource;
  });
}
