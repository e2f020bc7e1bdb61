#include <gtest/gtest.h>

#include "engine/audio/AudioAnalysis.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/audio/AudioSystem.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/TestClock.hpp"
#include "game/presentation/audio/SoundBank.hpp"

namespace Engine {
namespace {

const SoundBank& LoopbackBank() {
  static const SoundBank bank;
  return bank;
}

// Listens to what OpenAL Soft actually mixed, through its loopback device.
struct Loopback : testing::Test {
  Scene scene;
  AudioSystem& audio = scene.AddSystem<AudioSystem>(AudioBackendKind::Loopback);
  TestClock clock{1.0f / 50.0f};  // 882 frames of output per scene frame
  AudioSource* source = scene.CreateObject("speaker").AddComponent<AudioSource>();

  void SetUp() override {
    if (audio.Kind() != AudioBackendKind::Loopback) GTEST_SKIP() << "no OpenAL loopback device in this build";
  }
  // Output so far, mixed down to mono.
  std::vector<float> Heard() const { return AudioAnalysis::ToMono(*audio.CapturedOutput(), 2); }
  int Rate() const { return audio.OutputSampleRate(); }
  std::vector<float> Window(const std::vector<float>& mono, float from, float to) const {
    const auto a = static_cast<size_t>(from * static_cast<float>(Rate()));
    const auto b = std::min(mono.size(), static_cast<size_t>(to * static_cast<float>(Rate())));
    return a < b ? std::vector<float>(mono.begin() + static_cast<long>(a), mono.begin() + static_cast<long>(b))
                 : std::vector<float>{};
  }
};

TEST_F(Loopback, RendersExactlyTheFramesTime) {
  clock.Frames(scene, 50);
  EXPECT_EQ(audio.CapturedOutput()->size(), static_cast<size_t>(Rate()) * 2);
  EXPECT_EQ(AudioAnalysis::Peak(*audio.CapturedOutput()), 0.0f) << "nothing plays yet";
}

TEST_F(Loopback, EveryGeneratedSoundIsHeard) {
  for (const AudioClipPtr& clip : LoopbackBank().All()) {
    audio.ClearCapturedOutput();
    source->PlayOneShot(clip);
    clock.Seconds(scene, std::min(clip->Length(), 3.0f));  // the ambience fades in over 2.5 s
    source->Stop();
    EXPECT_GT(AudioAnalysis::Rms(Heard()), 0.01f) << clip->Name();
  }
}

TEST_F(Loopback, PitchChangesTheHeardFrequency) {
  const float base = SoundBank::ChimeFrequency(3);
  for (const float pitch : {1.0f, 1.5f, 0.75f}) {
    audio.ClearCapturedOutput();
    source->pitch = pitch;
    source->PlayOneShot(LoopbackBank().MergeChime(3));
    clock.Frames(scene, 10);
    source->Stop();
    const float hz = AudioAnalysis::DominantFrequency(Heard(), Rate(), 100.0f, 3000.0f);
    EXPECT_NEAR(hz, base * pitch, base * pitch * 0.015f) << "pitch " << pitch;
  }
}

TEST_F(Loopback, MuteIsSilentAndUnmutingResumesWhereTheVoiceIs) {
  source->clip = LoopbackBank().MusicLoop();
  source->loop = true;
  source->mute = true;
  source->Play();
  clock.Frames(scene, 25);  // 0.5 s
  EXPECT_EQ(AudioAnalysis::Peak(Heard()), 0.0f);
  EXPECT_NEAR(source->TimePosition(), 0.5f, 0.001f);

  source->mute = false;
  clock.Frames(scene, 25);
  const std::vector<float> heard = Heard();
  // OpenAL ramps a gain change over a few milliseconds; past that the music is plainly there.
  EXPECT_GT(AudioAnalysis::Rms(Window(heard, 0.52f, 1.0f)), 0.02f);
  // ...and it is the music from 0.5 s on, not from its start.
  const auto& music = LoopbackBank().MusicLoop()->Samples();
  std::vector<float> from05(music.begin() + Rate() / 2 + Rate() / 20, music.begin() + Rate());
  const float pitchNow = AudioAnalysis::DominantFrequency(Window(heard, 0.55f, 1.0f), Rate(), 60.0f, 2000.0f);
  EXPECT_NEAR(pitchNow, AudioAnalysis::DominantFrequency(from05, Rate(), 60.0f, 2000.0f), 3.0f);
}

TEST_F(Loopback, OneShotsOverlapInTheMix) {
  const float low = SoundBank::ChimeFrequency(0), high = SoundBank::ChimeFrequency(8);
  source->PlayOneShot(LoopbackBank().MergeChime(0));
  clock.Frames(scene, 5);  // 0.1 s
  source->PlayOneShot(LoopbackBank().MergeChime(8));
  clock.Frames(scene, 5);
  const std::vector<float> both = Window(Heard(), 0.12f, 0.2f);
  EXPECT_GT(AudioAnalysis::ToneLevel(both, Rate(), low), 0.05f) << "the first chime was cut";
  EXPECT_GT(AudioAnalysis::ToneLevel(both, Rate(), high), 0.05f) << "the second chime is missing";
}

TEST_F(Loopback, VolumeScalesTheMixAndPauseHoldsIt) {
  auto levelAt = [&](float volume) {
    audio.ClearCapturedOutput();
    source->volume = volume;
    source->PlayOneShot(LoopbackBank().MergeChime(4));
    clock.Frames(scene, 10);
    source->Stop();
    return AudioAnalysis::Rms(Heard());
  };
  const float full = levelAt(1.0f), quarter = levelAt(0.25f);
  EXPECT_NEAR(quarter / full, 0.25f, 0.02f);

  source->volume = 1.0f;
  audio.ClearCapturedOutput();
  source->PlayOneShot(LoopbackBank().MergeChime(4));
  audio.SetPaused(true);
  clock.Frames(scene, 10);
  EXPECT_LT(AudioAnalysis::Peak(Heard()), 0.01f) << "a paused mix stays quiet";
  audio.SetPaused(false);
  clock.Frames(scene, 10);
  EXPECT_GT(AudioAnalysis::Rms(Heard()), 0.01f);
}

}  // namespace
}  // namespace Engine
