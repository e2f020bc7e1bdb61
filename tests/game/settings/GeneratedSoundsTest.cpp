#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>

#include "engine/audio/AudioAnalysis.hpp"
#include "engine/math/Math.hpp"
#include "game/framework/events/Records.hpp"
#include "game/gameplay/controller/FeedbackPlacementData.hpp"
#include "game/presentation/audio/SoundBank.hpp"

namespace Engine {
namespace {

const SoundBank& Bank() {
  static const SoundBank bank;
  return bank;
}

struct SoundCase {
  const char* name;
  float minLength, maxLength;
};

class GeneratedSound : public testing::TestWithParam<SoundCase> {};

TEST_P(GeneratedSound, IsAudibleUnclippedAndStartsAndEndsQuietly) {
  const SoundCase c = GetParam();
  AudioClipPtr clip = Bank().Find(c.name);
  ASSERT_TRUE(clip) << c.name;
  EXPECT_EQ(clip->Name(), c.name);
  EXPECT_GE(clip->Length(), c.minLength);
  EXPECT_LE(clip->Length(), c.maxLength);
  const auto& s = clip->Samples();
  EXPECT_GT(AudioAnalysis::Rms(s), 0.02f) << "too quiet to hear";
  EXPECT_LE(AudioAnalysis::Peak(s), 1.0f) << "would clip";
  if (std::string(c.name) == "music") {
    // A loop: the last sample runs on into the first without a jump.
    EXPECT_LT(std::fabs(s.back() - s.front()), 0.05f);
  } else {
    EXPECT_LT(std::fabs(s.front()), 0.01f) << "starts with a click";
    EXPECT_LT(std::fabs(s.back()), 0.01f) << "ends with a click";
  }
}

INSTANTIATE_TEST_SUITE_P(Bank, GeneratedSound,
                         testing::Values(SoundCase{"merge-0", 0.3f, 1.0f}, SoundCase{"merge-8", 0.3f, 1.0f},
                                         SoundCase{"launch", 0.2f, 0.8f}, SoundCase{"land", 0.1f, 0.5f},
                                         SoundCase{"eat", 0.2f, 0.6f}, SoundCase{"click", 0.01f, 0.1f},
                                         SoundCase{"coin", 0.2f, 0.6f}, SoundCase{"win", 0.8f, 2.5f},
                                         SoundCase{"music", 4.0f, 30.0f}, SoundCase{"ambience", 8.0f, 30.0f},
                                         SoundCase{"unlock", 0.5f, 1.5f}, SoundCase{"tick", 0.02f, 0.1f},
                                         SoundCase{"summary", 0.4f, 1.5f}, SoundCase{"reward", 0.8f, 2.0f}),
                         [](const auto& info) {
                           std::string n = info.param.name;
                           for (char& ch : n)
                             if (ch == '-') ch = '_';
                           return n;
                         });

TEST(GeneratedSounds, ChimePitchRisesWithKindOnTheLadder) {
  float previous = 0.0f;
  for (int kind = 0; kind < SoundBank::ChimeCount; ++kind) {
    const AudioClip& clip = *Bank().MergeChime(kind);
    const float hz = AudioAnalysis::DominantFrequency(clip.Samples(), clip.SampleRate(), 100.0f, 3000.0f);
    EXPECT_NEAR(hz, SoundBank::ChimeFrequency(kind), SoundBank::ChimeFrequency(kind) * 0.01f) << "kind " << kind;
    EXPECT_GT(hz, previous * 1.05f) << "kind " << kind << " is not higher than kind " << kind - 1;
    previous = hz;
  }
}

TEST(GeneratedSounds, KindsOutsideTheLadderClampAndUnknownNamesAreNull) {
  EXPECT_EQ(Bank().MergeChime(-3), Bank().MergeChime(0));
  EXPECT_EQ(Bank().MergeChime(42), Bank().MergeChime(8));
  EXPECT_EQ(Bank().Find("merge-9"), nullptr);
  EXPECT_EQ(Bank().Find(""), nullptr);
}

TEST(GeneratedSounds, TheSameOnEveryBuild) {
  SoundBank again;
  for (const AudioClipPtr& clip : Bank().All())
    EXPECT_EQ(again.Find(clip->Name())->Samples(), clip->Samples()) << clip->Name();
}

TEST(GeneratedSounds, AreMadeOnlyWhenFirstAskedFor) {
  const SoundBank bank;
  for (const AudioClipPtr& clip : bank.All()) EXPECT_FALSE(clip->IsMade()) << clip->Name();
  EXPECT_EQ(bank.Coin()->Name(), "coin") << "a name needs no samples";
  EXPECT_GT(bank.Coin()->Length(), 0.3f);
  EXPECT_FALSE(bank.Coin()->IsMade()) << "nor does a length";
  EXPECT_FALSE(bank.Coin()->Samples().empty());
  EXPECT_TRUE(bank.Coin()->IsMade());
  EXPECT_FALSE(bank.WinFanfare()->IsMade()) << "only what was asked for is made";
  // The same sound as one made at once.
  EXPECT_EQ(bank.Coin()->Samples(), SoundBank().Coin()->Samples());
}

TEST(GeneratedSounds, EveryLengthKnownBeforehandIsTheLengthOfTheSoundMade) {
  const SoundBank bank;
  for (const AudioClipPtr& clip : bank.All()) {
    const std::size_t promised = clip->FrameCount();
    ASSERT_FALSE(clip->IsMade()) << clip->Name();
    EXPECT_EQ(clip->Samples().size(), promised) << clip->Name();
  }
}

TEST(AudioClipTest, WhatAMakerGivesIsCheckedLikeAnyClip) {
  const AudioClip odd("odd", 100, 2, [] { return std::vector<float>(9, 0.0f); });
  EXPECT_THROW(odd.Samples(), std::invalid_argument);
  const AudioClip finite("nan", 100, 2, [] { return std::vector<float>{NAN, 0.5f}; });
  EXPECT_EQ(finite.Samples(), (std::vector<float>{0.0f, 0.5f}));
  EXPECT_EQ(finite.FrameCount(), 1u);

  const AudioClip promised("long", 100, 2, 3, [] { return std::vector<float>(6, 0.0f); });
  EXPECT_FLOAT_EQ(promised.Length(), 0.03f);
  EXPECT_FALSE(promised.IsMade());
  EXPECT_EQ(promised.Samples().size(), 6u);
  const AudioClip broken("short", 100, 2, 3, [] { return std::vector<float>(4, 0.0f); });
  EXPECT_EQ(broken.FrameCount(), 3u);
  EXPECT_THROW(broken.Samples(), std::logic_error) << "a maker that breaks its clip's promised length";
}

TEST(AudioClipTest, RejectsMalformedPcmAndRoundTripsInt16) {
  EXPECT_THROW(AudioClip("x", 44100, 3, std::vector<float>(6)), std::invalid_argument);
  EXPECT_THROW(AudioClip("x", 0, 1, std::vector<float>(6)), std::invalid_argument);
  EXPECT_THROW(AudioClip("x", 44100, 2, std::vector<float>(5)), std::invalid_argument);

  AudioClip bad("x", 8000, 1, {0.5f, NAN, INFINITY, 2.0f, -2.0f});
  EXPECT_EQ(bad.Samples()[1], 0.0f);
  EXPECT_EQ(bad.Samples()[2], 0.0f);
  const auto pcm = bad.ToInt16();
  EXPECT_EQ(pcm[3], 32767);
  EXPECT_EQ(pcm[4], -32767);

  auto stereo = AudioClip::FromInt16("s", 22050, 2, {16384, -16384, 0, 32767});
  EXPECT_EQ(stereo->FrameCount(), 2u);
  EXPECT_FLOAT_EQ(stereo->Samples()[0], 0.5f);
  EXPECT_FLOAT_EQ(stereo->Length(), 2.0f / 22050.0f);
}

}  // namespace
}  // namespace Engine

namespace {

// Every clip the shipped feedback table names exists; "merge" is the chime of the merge being made.
TEST(FeedbackClips, TheShippedTableNamesOnlyClipsThatExistAndMergesRiseWithTheKind) {
  const auto find = FeedbackClipFinder(GameSoundBank());
  const auto table = FeedbackPlacementData::Load();
  for (const FeedbackEventData& row : table->feedbacks) {
    if (!row.audioClip.empty()) {
      EXPECT_NE(find(row.audioClip), nullptr) << row.audioClip;
    }
  }
  EXPECT_EQ(find("no-such-sound"), nullptr);

  std::set<const Engine::AudioClip*> chimes;
  for (int kind = 1; kind < 9; ++kind) {
    Engine::AudioClipPtr heard;
    auto listen = [&](const MergeItems&) { heard = find("merge"); };
    struct Listener {
      std::function<void(const MergeItems&)> f;
      void OnMerge(const MergeItems& e) { f(e); }
    } listener{listen};
    Orvel::Event<MergeItems>::AddListener(&listener, &Listener::OnMerge);
    MergeItems(kind, Engine::Vector3(0.0f)).Invoke();
    Orvel::Event<MergeItems>::RemoveListener(&listener, &Listener::OnMerge);
    ASSERT_NE(heard, nullptr);
    EXPECT_EQ(heard, GameSoundBank()->MergeChime(kind)) << kind;
    chimes.insert(heard.get());
  }
  EXPECT_EQ(chimes.size(), 8u) << "one chime per kind";
}

}  // namespace
