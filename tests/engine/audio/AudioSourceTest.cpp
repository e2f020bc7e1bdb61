#include <gtest/gtest.h>

#include "engine/audio/AudioSource.hpp"
#include "engine/audio/AudioSystem.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/TestClock.hpp"
#include "engine/core/Time.hpp"

namespace Engine {
namespace {

// A clip of exactly `seconds` at 1 kHz so frame counts map onto time without rounding.
AudioClipPtr Clip(const char* name, float seconds) {
  return std::make_shared<AudioClip>(name, 1000, 1, std::vector<float>(static_cast<size_t>(seconds * 1000), 0.5f));
}

// The headless twin: no sound, but voices start, run and end on the scene's clock.
struct SilentAudio : testing::Test {
  Scene scene;
  AudioSystem& audio = scene.AddSystem<AudioSystem>();
  TestClock clock{0.05f};
  AudioSource* source = scene.CreateObject("speaker").AddComponent<AudioSource>();
};

TEST_F(SilentAudio, OneShotsOverlapWhilePlayRestartsTheMainVoice) {
  const AudioClipPtr a = Clip("a", 1.0f);
  source->PlayOneShot(a);
  clock.Frames(scene, 4);  // 0.2 s in
  source->PlayOneShot(a);
  EXPECT_EQ(source->PlayingVoiceCount(), 2) << "a second one-shot must not cut the first";

  source->clip = Clip("main", 1.0f);
  source->Play();
  clock.Frames(scene, 2);
  source->Play();
  EXPECT_EQ(source->PlayingVoiceCount(), 3) << "Play restarts its own voice and leaves the one-shots";
  EXPECT_FLOAT_EQ(source->TimePosition(), 0.0f);

  EXPECT_EQ(audio.Stats().started, 4);
  EXPECT_EQ(audio.Stats().startedByClip.at("a"), 2);
  EXPECT_EQ(source->PlayCount(), 4);

  source->Stop();
  EXPECT_FALSE(source->IsPlaying()) << "Stop ends one-shots too";
}

TEST_F(SilentAudio, VoicesEndAfterTheirLengthAtTheirPitchInRealTime) {
  struct Case {
    float pitch;
    float timeScale;
    int framesToEnd;  // of 0.05 s
  };
  for (const Case c : {Case{1.0f, 1.0f, 10}, Case{2.0f, 1.0f, 5}, Case{0.5f, 1.0f, 20}, Case{1.0f, 0.1f, 10}}) {
    SCOPED_TRACE(testing::Message() << "pitch " << c.pitch << ", time scale " << c.timeScale);
    Time::SetTimeScale(c.timeScale);
    source->pitch = c.pitch;
    source->PlayOneShot(Clip("half-second", 0.5f));
    clock.Frames(scene, c.framesToEnd - 1);
    EXPECT_TRUE(source->IsPlaying());
    clock.Frames(scene, 1);
    EXPECT_FALSE(source->IsPlaying());
  }
  Time::SetTimeScale(1.0f);
}

TEST_F(SilentAudio, MuteKeepsTheVoiceRunningAndALoopWraps) {
  source->clip = Clip("music", 1.0f);
  source->loop = true;
  source->mute = true;
  source->Play();
  EXPECT_EQ(audio.Stats().startedAudible, 0);
  clock.Frames(scene, 30);  // 1.5 s: past the end of the clip
  ASSERT_TRUE(source->IsPlaying());
  EXPECT_NEAR(source->TimePosition(), 0.5f, 1e-4f) << "muting never stops or rewinds";
  ASSERT_EQ(audio.Voices().size(), 1u);
  EXPECT_EQ(audio.Voices()[0].gain, 0.0f);
  source->mute = false;
  source->volume = 0.4f;
  clock.Frames(scene, 1);
  EXPECT_FLOAT_EQ(audio.Voices()[0].gain, 0.4f);
  audio.SetMasterVolume(0.5f);
  EXPECT_FLOAT_EQ(audio.Voices()[0].gain, 0.2f);
}

TEST_F(SilentAudio, PauseHoldsEveryVoiceWhereItIs) {
  source->PlayOneShot(Clip("a", 1.0f));
  clock.Frames(scene, 4);
  audio.SetPaused(true);
  clock.Frames(scene, 100);
  ASSERT_EQ(audio.Voices().size(), 1u);
  EXPECT_NEAR(audio.Voices()[0].position, 0.2, 1e-6);
  audio.SetPaused(false);
  clock.Frames(scene, 16);
  EXPECT_FALSE(source->IsPlaying());
}

TEST_F(SilentAudio, NothingPlaysWithoutAClipAndNothingOutlivesItsSource) {
  source->Play();
  source->PlayOneShot(nullptr);
  EXPECT_EQ(audio.Stats().started, 0);
  EXPECT_EQ(source->PlayCount(), 0);

  source->PlayOneShot(Clip("a", 1.0f));
  source->gameObject().SetActive(false);
  EXPECT_TRUE(audio.Voices().empty()) << "a disabled source falls silent";

  source->gameObject().SetActive(true);
  source->PlayOneShot(Clip("a", 1.0f));
  scene.Destroy(source->gameObject());
  clock.Frames(scene, 1);
  EXPECT_TRUE(audio.Voices().empty());
}

TEST_F(SilentAudio, PlayOnAwakeStartsWhenEnabled) {
  scene.Batch([&] {
    auto* music = scene.CreateObject("music").AddComponent<AudioSource>();
    music->clip = Clip("music", 2.0f);
    music->loop = true;
    music->playOnAwake = true;
  });
  ASSERT_EQ(audio.Voices().size(), 1u);
  EXPECT_TRUE(audio.Voices()[0].loop);
}

TEST(AudioWithoutSystem, PlaysAreCountedButNothingRuns) {
  Scene scene;
  auto* source = scene.CreateObject("speaker").AddComponent<AudioSource>();
  source->PlayOneShot(Clip("a", 1.0f));
  EXPECT_EQ(source->PlayCount(), 1);
  EXPECT_FALSE(source->IsPlaying());
}

// Whether or not this machine has a sound card, asking for the device gives a working system.
TEST(AudioDevice, FallsBackToSilentAndSaysSoOnce) {
  testing::internal::CaptureStderr();
  AudioSystem first(AudioBackendKind::Device);
  AudioSystem second(AudioBackendKind::Device);
  const std::string err = testing::internal::GetCapturedStderr();
  if (first.Kind() == AudioBackendKind::Device) GTEST_SKIP() << "a sound device opened: " << first.BackendName();
  EXPECT_EQ(first.BackendName(), "silent");
  const auto firstAt = err.find("running silent");
  ASSERT_NE(firstAt, std::string::npos) << err;
  EXPECT_EQ(err.find("running silent", firstAt + 1), std::string::npos) << "said more than once:\n" << err;
}

}  // namespace
}  // namespace Engine
