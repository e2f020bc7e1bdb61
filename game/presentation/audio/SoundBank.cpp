#include "game/presentation/audio/SoundBank.hpp"

#include <algorithm>
#include <string>

#include "engine/audio/SoundSynth.hpp"
#include "game/framework/events/Records.hpp"

using Engine::AudioClip;
using Engine::Synth::AddNoise;
using Engine::Synth::AddNote;
using Engine::Synth::MidiToHz;
using Engine::Synth::NoiseBurst;
using Engine::Synth::Note;
using Engine::Synth::Track;

namespace {

// Semitones above C5 of each kind: a major pentatonic ladder never sounds wrong, whatever merges
// follow one another in a combo.
constexpr int ChimeSteps[SoundBank::ChimeCount] = {0, 2, 4, 7, 9, 12, 14, 16, 19};

// The length of each sound, known before it is made, so that a clip's length can be asked (a loop
// scheduled, an ambience's next play) without synthesising it.
namespace Seconds {
constexpr float Chime = 0.7f, Whoosh = 0.45f, Thud = 0.3f, Crunch = 0.38f, Click = 0.05f, Coin = 0.42f;
constexpr float Fanfare = 1.45f, Music = 8.0f, Ambience = 12.0f, Unlock = 1.2f, Tick = 0.06f;
constexpr float Sting = 0.9f, Reward = 1.3f;
}  // namespace Seconds

AudioClipPtr Finish(std::string name, Track& t, float peak, float fade = 0.002f) {
  Engine::Synth::Normalize(t, peak);
  if (!t.wrap) Engine::Synth::FadeEdges(t, fade);
  return std::make_shared<AudioClip>(std::move(name), t.sampleRate, 1, std::move(t.samples));
}

AudioClipPtr MakeChime(int rate, int kind) {
  Track t(rate, Seconds::Chime);
  Note n;
  n.frequency = SoundBank::ChimeFrequency(kind);
  n.duration = 0.7f;
  n.attack = 0.003f;
  n.decay = 0.22f;
  n.gain = 0.6f;
  n.partials = {1.0f, 0.3f, 0.1f};
  n.inharmonic = 0.18f;
  AddNote(t, n);
  return Finish("merge-" + std::to_string(kind), t, 0.7f);
}

AudioClipPtr MakeWhoosh(int rate) {
  Track t(rate, Seconds::Whoosh);
  NoiseBurst b;
  b.duration = 0.45f;
  b.gain = 1.0f;
  b.shape = 1.0f;
  b.lowHz = 300.0f;
  b.highHz = 900.0f;
  b.endLowHz = 1200.0f;
  b.endHighHz = 3200.0f;
  b.seed = 11;
  AddNoise(t, b);
  return Finish("launch", t, 0.5f);
}

AudioClipPtr MakeThud(int rate) {
  Track t(rate, Seconds::Thud);
  Note body;
  body.frequency = 120.0f;
  body.endFrequency = 45.0f;
  body.duration = 0.3f;
  body.attack = 0.002f;
  body.decay = 0.07f;
  body.gain = 1.0f;
  body.partials = {1.0f, 0.25f};
  AddNote(t, body);
  NoiseBurst knock;
  knock.duration = 0.04f;
  knock.gain = 2.0f;
  knock.decay = 0.012f;
  knock.lowHz = 80.0f;
  knock.highHz = 700.0f;
  knock.seed = 5;
  AddNoise(t, knock);
  return Finish("land", t, 0.8f);
}

AudioClipPtr MakeCrunch(int rate) {
  Track t(rate, Seconds::Crunch);
  const float starts[] = {0.0f, 0.06f, 0.13f, 0.19f, 0.27f};
  for (int i = 0; i < 5; ++i) {
    NoiseBurst g;
    g.start = starts[i];
    g.duration = 0.07f;
    g.gain = 1.0f - 0.12f * static_cast<float>(i);
    g.decay = 0.018f;
    g.lowHz = 900.0f + 300.0f * static_cast<float>(i % 3);
    g.highHz = 4200.0f;
    g.seed = 101u + static_cast<unsigned>(i) * 17u;
    AddNoise(t, g);
  }
  Note jaw;
  jaw.frequency = 190.0f;
  jaw.endFrequency = 120.0f;
  jaw.duration = 0.12f;
  jaw.decay = 0.04f;
  jaw.gain = 0.15f;
  AddNote(t, jaw);
  return Finish("eat", t, 0.6f);
}

AudioClipPtr MakeClick(int rate) {
  Track t(rate, Seconds::Click);
  Note tick;
  tick.frequency = 1800.0f;
  tick.duration = 0.05f;
  tick.attack = 0.0005f;
  tick.decay = 0.008f;
  tick.gain = 0.8f;
  AddNote(t, tick);
  NoiseBurst n;
  n.duration = 0.01f;
  n.gain = 0.6f;
  n.decay = 0.003f;
  n.lowHz = 2000.0f;
  n.highHz = 8000.0f;
  n.seed = 3;
  AddNoise(t, n);
  return Finish("click", t, 0.45f, 0.0005f);
}

AudioClipPtr MakeCoin(int rate) {
  Track t(rate, Seconds::Coin);
  const std::vector<float> bright{1.0f, 0.0f, 0.3f, 0.0f, 0.15f};  // odd harmonics: a soft square
  Note a;
  a.frequency = MidiToHz(83);  // B5
  a.duration = 0.08f;
  a.decay = 0.2f;
  a.gain = 0.5f;
  a.partials = bright;
  AddNote(t, a);
  Note b = a;
  b.start = 0.075f;
  b.frequency = MidiToHz(88);  // E6
  b.duration = 0.34f;
  b.decay = 0.12f;
  AddNote(t, b);
  return Finish("coin", t, 0.55f);
}

AudioClipPtr MakeFanfare(int rate) {
  Track t(rate, Seconds::Fanfare);
  const std::vector<float> brass{1.0f, 0.5f, 0.33f, 0.22f, 0.15f, 0.1f};
  const int rise[] = {72, 76, 79};  // C5 E5 G5, then the chord on C6
  for (int i = 0; i < 3; ++i) {
    Note n;
    n.start = 0.13f * static_cast<float>(i);
    n.frequency = MidiToHz(static_cast<float>(rise[i]));
    n.duration = 0.16f;
    n.attack = 0.01f;
    n.decay = 0.4f;
    n.gain = 0.35f;
    n.partials = brass;
    AddNote(t, n);
  }
  const int chord[] = {84, 79, 76, 72};
  for (int i = 0; i < 4; ++i) {
    Note n;
    n.start = 0.39f;
    n.frequency = MidiToHz(static_cast<float>(chord[i]));
    n.duration = 1.05f;
    n.attack = 0.015f;
    n.decay = 0.5f;
    n.gain = i == 0 ? 0.35f : 0.18f;
    n.partials = brass;
    AddNote(t, n);
  }
  return Finish("win", t, 0.7f);
}

// I–vi–IV–V in C, one chord per bar; tails fold into the start so the loop has no seam.
AudioClipPtr MakeMusic(int rate) {
  const float beat = Seconds::Music / 16.0f;
  Track t(rate, Seconds::Music, true);
  const int bass[] = {36, 33, 29, 31};  // C2 A1 F1 G1
  const int melody[4][8] = {{72, 76, 79, 76, 74, 76, 72, 67},
                            {69, 72, 76, 72, 74, 72, 69, 67},
                            {65, 69, 72, 74, 72, 69, 67, 69},
                            {67, 71, 74, 79, 77, 74, 71, 74}};
  for (int bar = 0; bar < 4; ++bar) {
    for (int b = 0; b < 4; ++b) {
      Note n;
      n.start = (static_cast<float>(bar * 4 + b)) * beat;
      n.frequency = MidiToHz(static_cast<float>(bass[bar] + (b % 2 ? 12 : 0)));
      n.duration = beat * 0.95f;
      n.attack = 0.008f;
      n.decay = 0.25f;
      n.gain = 0.32f;
      n.partials = {1.0f, 0.0f, 0.11f, 0.0f, 0.04f};  // triangle-like
      AddNote(t, n);
    }
    for (int e = 0; e < 8; ++e) {
      Note n;
      n.start = (static_cast<float>(bar * 8 + e)) * beat * 0.5f;
      n.frequency = MidiToHz(static_cast<float>(melody[bar][e]));
      n.duration = beat * 0.9f;
      n.attack = 0.003f;
      n.decay = 0.16f;
      n.gain = e % 2 ? 0.16f : 0.2f;
      n.partials = {1.0f, 0.0f, 0.0f, 0.08f};  // marimba-like
      AddNote(t, n);
      NoiseBurst hat;
      hat.start = n.start + beat * 0.25f;
      hat.duration = 0.04f;
      hat.gain = 0.25f;
      hat.decay = 0.01f;
      hat.lowHz = 6000.0f;
      hat.highHz = 12000.0f;
      hat.seed = 7u + static_cast<unsigned>(bar * 8 + e);
      AddNoise(t, hat);
    }
  }
  return Finish("music", t, 0.5f);
}

// A quiet room tone to sit under the music: slow swells of soft noise and a low open fifth,
// faded in and out over longer than the ambience's overlap, so consecutive plays cross-fade.
AudioClipPtr MakeAmbience(int rate) {
  const float seconds = Seconds::Ambience;
  Track t(rate, seconds);
  const float starts[] = {0.0f, 2.5f, 5.0f, 7.5f};
  for (int i = 0; i < 4; ++i) {
    NoiseBurst air;
    air.start = starts[i];
    air.duration = 4.5f;
    air.gain = 0.5f;
    air.shape = 1.0f;
    air.lowHz = 150.0f + 40.0f * static_cast<float>(i);
    air.highHz = 900.0f;
    air.endLowHz = 200.0f;
    air.endHighHz = 1400.0f - 150.0f * static_cast<float>(i);
    air.seed = 41u + static_cast<unsigned>(i);
    AddNoise(t, air);
  }
  for (const int midi : {43, 50}) {  // G2 and D3
    Note drone;
    drone.frequency = MidiToHz(static_cast<float>(midi));
    drone.duration = seconds;
    drone.attack = 3.0f;
    drone.decay = 30.0f;
    drone.gain = 0.12f;
    drone.partials = {1.0f, 0.2f, 0.05f};
    AddNote(t, drone);
  }
  return Finish("ambience", t, 0.3f, 2.5f);
}

// An unlock: a bright arpeggio of bells up two octaves with a shimmer of high noise.
AudioClipPtr MakeUnlock(int rate) {
  Track t(rate, Seconds::Unlock);
  const int rise[] = {84, 88, 91, 96};  // C6 E6 G6 C7
  for (int i = 0; i < 4; ++i) {
    Note n;
    n.start = 0.08f * static_cast<float>(i);
    n.frequency = MidiToHz(static_cast<float>(rise[i]));
    n.duration = 1.2f - n.start;
    n.attack = 0.002f;
    n.decay = i == 3 ? 0.35f : 0.18f;
    n.gain = 0.45f;
    n.partials = {1.0f, 0.25f};
    n.inharmonic = 0.2f;
    AddNote(t, n);
  }
  NoiseBurst shimmer;
  shimmer.start = 0.24f;
  shimmer.duration = 0.6f;
  shimmer.gain = 0.25f;
  shimmer.shape = 1.0f;
  shimmer.lowHz = 6000.0f;
  shimmer.highHz = 12000.0f;
  shimmer.seed = 23;
  AddNoise(t, shimmer);
  return Finish("unlock", t, 0.65f);
}

// One step of the featuring roulette: a dry wooden tick, softer than the UI click.
AudioClipPtr MakeTick(int rate) {
  Track t(rate, Seconds::Tick);
  Note body;
  body.frequency = 1100.0f;
  body.endFrequency = 900.0f;
  body.duration = 0.06f;
  body.attack = 0.0005f;
  body.decay = 0.012f;
  body.gain = 0.8f;
  body.partials = {1.0f, 0.0f, 0.3f};
  AddNote(t, body);
  NoiseBurst knock;
  knock.duration = 0.012f;
  knock.gain = 0.4f;
  knock.decay = 0.004f;
  knock.lowHz = 1500.0f;
  knock.highHz = 5000.0f;
  knock.seed = 29;
  AddNoise(t, knock);
  return Finish("tick", t, 0.4f, 0.0005f);
}

// The summary's sting: a short brassy stab of a major chord that falls back quickly.
AudioClipPtr MakeSummarySting(int rate) {
  Track t(rate, Seconds::Sting);
  const std::vector<float> brass{1.0f, 0.5f, 0.33f, 0.22f, 0.15f};
  const int chord[] = {67, 72, 76, 79};  // G4 C5 E5 G5
  for (int i = 0; i < 4; ++i) {
    Note n;
    n.start = 0.02f * static_cast<float>(i);
    n.frequency = MidiToHz(static_cast<float>(chord[i]));
    n.duration = 0.85f - n.start;
    n.attack = 0.012f;
    n.decay = 0.22f;
    n.gain = i == 3 ? 0.3f : 0.22f;
    n.partials = brass;
    AddNote(t, n);
  }
  NoiseBurst hit;
  hit.duration = 0.08f;
  hit.gain = 0.5f;
  hit.decay = 0.03f;
  hit.lowHz = 2000.0f;
  hit.highHz = 9000.0f;
  hit.seed = 31;
  AddNoise(t, hit);
  return Finish("summary", t, 0.65f);
}

// A reward opening: a rising whoosh that lands on a bright two-note chime.
AudioClipPtr MakeRewardOpening(int rate) {
  Track t(rate, Seconds::Reward);
  NoiseBurst rise;
  rise.duration = 0.55f;
  rise.gain = 0.8f;
  rise.shape = 1.0f;
  rise.lowHz = 300.0f;
  rise.highHz = 800.0f;
  rise.endLowHz = 2500.0f;
  rise.endHighHz = 7000.0f;
  rise.seed = 37;
  AddNoise(t, rise);
  const int chime[] = {91, 96};  // G6 C7
  for (int i = 0; i < 2; ++i) {
    Note n;
    n.start = 0.5f + 0.1f * static_cast<float>(i);
    n.frequency = MidiToHz(static_cast<float>(chime[i]));
    n.duration = 1.3f - n.start;
    n.attack = 0.002f;
    n.decay = 0.3f;
    n.gain = 0.5f;
    n.partials = {1.0f, 0.2f};
    n.inharmonic = 0.25f;
    AddNote(t, n);
  }
  return Finish("reward", t, 0.65f);
}

}  // namespace

float SoundBank::ChimeFrequency(int kind) {
  kind = std::clamp(kind, 0, ChimeCount - 1);
  return MidiToHz(72.0f + static_cast<float>(ChimeSteps[kind]));
}

namespace {

// A clip of the bank made when first played: synthesising every sound up front cost most of the
// time from start to the first screen, and a headless run or a sim plays few of them.
template <class Maker>
AudioClipPtr Lazily(std::string name, int rate, float seconds, Maker maker) {
  return std::make_shared<const AudioClip>(std::move(name), rate, 1, Track::SamplesFor(rate, seconds),
                                           [rate, maker] { return maker(rate)->Samples(); });
}

}  // namespace

SoundBank::SoundBank(int sampleRate) {
  for (int k = 0; k < ChimeCount; ++k)
    chimes_[static_cast<size_t>(k)] =
        Lazily("merge-" + std::to_string(k), sampleRate, Seconds::Chime, [k](int rate) { return MakeChime(rate, k); });
  launch_ = Lazily("launch", sampleRate, Seconds::Whoosh, MakeWhoosh);
  land_ = Lazily("land", sampleRate, Seconds::Thud, MakeThud);
  eat_ = Lazily("eat", sampleRate, Seconds::Crunch, MakeCrunch);
  click_ = Lazily("click", sampleRate, Seconds::Click, MakeClick);
  coin_ = Lazily("coin", sampleRate, Seconds::Coin, MakeCoin);
  win_ = Lazily("win", sampleRate, Seconds::Fanfare, MakeFanfare);
  music_ = Lazily("music", sampleRate, Seconds::Music, MakeMusic);
  ambience_ = Lazily("ambience", sampleRate, Seconds::Ambience, MakeAmbience);
  unlock_ = Lazily("unlock", sampleRate, Seconds::Unlock, MakeUnlock);
  tick_ = Lazily("tick", sampleRate, Seconds::Tick, MakeTick);
  summary_ = Lazily("summary", sampleRate, Seconds::Sting, MakeSummarySting);
  reward_ = Lazily("reward", sampleRate, Seconds::Reward, MakeRewardOpening);
}

const AudioClipPtr& SoundBank::MergeChime(int kind) const {
  return chimes_[static_cast<size_t>(std::clamp(kind, 0, ChimeCount - 1))];
}

std::vector<AudioClipPtr> SoundBank::All() const {
  std::vector<AudioClipPtr> all(chimes_.begin(), chimes_.end());
  all.insert(all.end(),
             {launch_, land_, eat_, click_, coin_, win_, music_, ambience_, unlock_, tick_, summary_, reward_});
  return all;
}

AudioClipPtr SoundBank::Find(std::string_view name) const {
  for (const AudioClipPtr& c : All())
    if (c->Name() == name) return c;
  return nullptr;
}

std::shared_ptr<const SoundBank> GameSoundBank() {
  static const auto bank = std::make_shared<const SoundBank>();
  return bank;
}

std::function<AudioClipPtr(const std::string&)> FeedbackClipFinder(std::shared_ptr<const SoundBank> bank) {
  return [bank = std::move(bank)](const std::string& name) -> AudioClipPtr {
    if (!bank) return nullptr;
    if (name == "merge") {
      // The feedback of a merge is played while its record is being delivered, so Last is that merge.
      const auto merge = Orvel::Event<MergeItems>::Last();
      return bank->MergeChime(merge ? merge->NextId : 0);
    }
    return bank->Find(name);
  };
}
