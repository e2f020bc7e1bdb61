#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/audio/AudioSystem.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/TestClock.hpp"
#include "engine/core/Time.hpp"
#include "game/framework/events/Records.hpp"
#include "game/framework/save/GameState.hpp"
#include "game/framework/save/Settings.hpp"
#include "game/presentation/audio/AmbientSound.hpp"
#include "game/presentation/audio/EffectPlayers.hpp"
#include "game/presentation/audio/Music.hpp"
#include "game/presentation/audio/SoundBank.hpp"
#include "tests/support/SceneTestGlobals.hpp"

namespace {

Engine::AudioClipPtr Tone(const std::string& name, float seconds) {
  return std::make_shared<Engine::AudioClip>(name, 8000, 1,
                                             std::vector<float>(static_cast<size_t>(seconds * 8000), 0.25f));
}

// Music, ambience and one effect player on a silent backend that still tracks every voice.
class AudioPlayersTest : public ::testing::Test {
 protected:
  void SetUp() override { TestSupport::ResetSceneTestGlobals(); }
  void TearDown() override {
    scene.reset();
    TestSupport::RestoreSceneTestGlobals();
  }
  void Compose() {
    scene = std::make_unique<Engine::Scene>();
    audio = &scene->AddSystem<Engine::AudioSystem>(Engine::AudioBackendKind::None);
    scene->Batch([&] {
      Engine::GameObject& musicObject = scene->CreateObject("Music");
      auto* source = musicObject.AddComponent<Engine::AudioSource>();
      source->clip = bank ? bank->MusicLoop() : Tone("music", 8.0f);
      source->loop = true;
      source->playOnAwake = true;
      music = musicObject.AddComponent<Music>();
      Engine::GameObject& ambienceObject = scene->CreateObject("Ambience");
      ambienceObject.AddComponent<Engine::AudioSource>();
      ambience = ambienceObject.AddComponent<AmbientSound>();
      ambience->audioClip = bank                     ? bank->Ambience()
                            : ambienceSeconds > 0.0f ? Tone("ambience", ambienceSeconds)
                                                     : nullptr;
      ambience->transitionDuration = ambienceOverlap;
      effect = scene->CreateObject("Effects").AddComponent<CurrencyChangedAudio>();
      effect->audioClips = clips;
      effect->pitchVariation = pitchVariation;
    });
    clock.Frames(*scene, 1);
  }
  bool Muted(Engine::Component* player) const {
    for (Engine::AudioSource* s : player->gameObject().GetComponents<Engine::AudioSource>())
      if (!s->mute) return false;
    return true;
  }
  int Started(const std::string& clip) const {
    const auto& by = audio->Stats().startedByClip;
    const auto it = by.find(clip);
    return it == by.end() ? 0 : it->second;
  }
  static void SetSound(bool on) { Settings::Default().Get<AudioSettingSavable>()->SetValue(on); }
  static void SetMusic(bool on) { Settings::Default().Get<MusicSettingSavable>()->SetValue(on); }
  static void ChangeCurrency(int value) { GameState::Default().Get<CurrencySavable>()->SetValue(value); }

  std::vector<Engine::AudioClipPtr> clips{Tone("coin", 0.2f)};
  std::shared_ptr<const SoundBank> bank;  // the game's own clips instead of the test tones
  float pitchVariation = 0.0f;
  float ambienceSeconds = 6.0f, ambienceOverlap = 2.0f;
  std::unique_ptr<Engine::Scene> scene;
  Engine::TestClock clock{0.02f};
  Engine::AudioSystem* audio = nullptr;
  Music* music = nullptr;
  AmbientSound* ambience = nullptr;
  CurrencyChangedAudio* effect = nullptr;
};

struct MuteCase {
  const char* what;
  bool sound, music, advert;
  bool musicMuted, othersMuted;
};

class MuteRuleTest : public AudioPlayersTest, public ::testing::WithParamInterface<MuteCase> {};

TEST_P(MuteRuleTest, EachLayerFollowsItsOwnSettingAndAnAdvertSilencesAll) {
  const MuteCase& c = GetParam();
  Compose();
  SetSound(c.sound);
  SetMusic(c.music);
  if (c.advert) AdStarted().Invoke();
  EXPECT_EQ(Muted(music), c.musicMuted) << "music";
  EXPECT_EQ(Muted(ambience), c.othersMuted) << "ambience";
  EXPECT_EQ(Muted(effect), c.othersMuted) << "effect";
  EXPECT_TRUE(music->audioSource->IsPlaying()) << "muting never stops the music";

  // After the advert only what the settings allow is heard again.
  AdFinished(AdType::Interstitial, AdResult::Watched, "LevelTransition").Invoke();
  EXPECT_EQ(Muted(music), !c.music);
  EXPECT_EQ(Muted(effect), !c.sound);
  EXPECT_EQ(Started("music"), 1) << "never restarted";
}

INSTANTIATE_TEST_SUITE_P(Cases, MuteRuleTest,
                         ::testing::Values(MuteCase{"BothOn", true, true, false, false, false},
                                           MuteCase{"MusicOffSoundsPlay", true, false, false, true, false},
                                           MuteCase{"SoundOffMusicPlays", false, true, false, false, true},
                                           MuteCase{"BothOff", false, false, false, true, true},
                                           MuteCase{"AdvertWithBothOn", true, true, true, true, true},
                                           MuteCase{"AdvertWithMusicOff", true, false, true, true, true}),
                         [](const auto& info) { return std::string(info.param.what); });

// Without a sound device (a headless run, the sim, a page before its first touch) the music and the
// ambience run their voices by length alone: synthesising them cost most of the start.
TEST_F(AudioPlayersTest, TheGamesLoopsPlayOnASilentBackendWithoutBeingSynthesised) {
  bank = std::make_shared<const SoundBank>();
  Compose();
  clock.Frames(*scene, 30);
  EXPECT_EQ(Started("music"), 1);
  EXPECT_EQ(Started("ambience"), 1);
  EXPECT_EQ(audio->Voices().size(), 2u);
  EXPECT_FALSE(bank->MusicLoop()->IsMade());
  EXPECT_FALSE(bank->Ambience()->IsMade());
}

TEST_F(AudioPlayersTest, TheCurrencySoundRingsOnEveryChangeUpOrDownAndOnlyForTheCurrency) {
  Compose();
  ChangeCurrency(40);
  ChangeCurrency(15);
  GameState::Default().Get<LevelIndexSavable>()->SetValue(3);
  EXPECT_EQ(Started("coin"), 2);
}

TEST_F(AudioPlayersTest, PlayPicksEveryClipOfTheListAndAnEmptyOrBadChoiceStaysSilent) {
  clips = {Tone("a", 0.1f), Tone("b", 0.1f), Tone("c", 0.1f)};
  Compose();
  for (int i = 0; i < 60; ++i) effect->Play(-1);
  EXPECT_GT(Started("a"), 0);
  EXPECT_GT(Started("b"), 0);
  EXPECT_GT(Started("c"), 0) << "the last clip is a choice too";
  EXPECT_EQ(Started("a") + Started("b") + Started("c"), 60);

  const int before = audio->Stats().started;
  effect->Play(3);  // past the list
  effect->audioClips = {nullptr};
  effect->Play(-1);  // an empty entry
  effect->audioClips.clear();
  effect->Play(-1);
  effect->Play(0);
  EXPECT_EQ(audio->Stats().started, before);

  effect->audioClips = {Tone("only", 0.1f)};
  for (int i = 0; i < 5; ++i) effect->Play(-1);
  EXPECT_EQ(Started("only"), 5) << "one clip: always that one";
}

TEST_F(AudioPlayersTest, PitchVariesWithinTheVariationBothEndsIncluded) {
  pitchVariation = 0.1f;
  Compose();
  float low = 2.0f, high = 0.0f;
  for (int i = 0; i < 4000; ++i) {
    effect->Play(-1);
    low = std::min(low, effect->audioSource->pitch);
    high = std::max(high, effect->audioSource->pitch);
  }
  EXPECT_GE(low, 0.9f - 1e-6f);
  EXPECT_LE(high, 1.1f + 1e-6f);
  EXPECT_LT(low, 0.905f) << "reaches down to 1 - variation";
  EXPECT_GT(high, 1.095f) << "reaches up to 1 + variation";
}

// The ambience restarts on real time: the sound itself runs at real speed, whatever the time scale.
TEST_F(AudioPlayersTest, TheAmbienceRestartsOnRealTimeAlsoInSlowMotion) {
  ambienceSeconds = 4.0f;
  ambienceOverlap = 1.0f;
  Compose();
  Engine::Time::SetTimeScale(0.25f);
  EXPECT_EQ(Started("ambience"), 1);
  clock.Seconds(*scene, 2.9f);
  EXPECT_EQ(Started("ambience"), 1);
  clock.Seconds(*scene, 0.2f);
  EXPECT_EQ(Started("ambience"), 2) << "3 s of real time after the first play, as without slow motion";
  clock.Seconds(*scene, 3.0f);
  EXPECT_EQ(Started("ambience"), 3);
  EXPECT_EQ(ambience->audioSource->PlayingVoiceCount(), 2) << "two plays overlap, no gap";
}

// A clip shorter than the overlap would otherwise be started again on every frame.
TEST_F(AudioPlayersTest, AnAmbienceClipShorterThanTheOverlapStillPlaysHalfOfItselfBeforeTheNextStart) {
  ambienceSeconds = 1.0f;
  ambienceOverlap = 2.0f;
  Compose();
  clock.Seconds(*scene, 2.1f);
  EXPECT_EQ(Started("ambience"), 5) << "every 0.5 s: at 0, 0.5, 1, 1.5 and 2 s";
  EXPECT_FLOAT_EQ(ambience->Interval(), 0.5f);
}

TEST_F(AudioPlayersTest, AnAmbienceWithoutAClipEndsQuietly) {
  ambienceSeconds = 0.0f;
  Compose();
  clock.Seconds(*scene, 1.0f);
  EXPECT_EQ(Started("ambience"), 0);
}

}  // namespace
