#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/audio/AudioSystem.hpp"
#include "engine/core/TestClock.hpp"
#include "engine/store/Store.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/UIObjects.hpp"
#include "game/framework/events/Records.hpp"
#include "game/framework/save/GameState.hpp"
#include "game/framework/save/Settings.hpp"
#include "game/framework/save/TestHooks.hpp"
#include "game/gameplay/controller/FeedbackPlacementData.hpp"
#include "game/scene/sound/GameSounds.hpp"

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

// The music, the clicks and the coins obey the player's settings and go quiet for an advert.
class GameSoundsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Store::SetDefault(Engine::Store::OpenInMemory());
    SaveSystem::Internal::ResetForTests();
    audio = &scene.AddSystem<Engine::AudioSystem>(Engine::AudioBackendKind::None);
    Engine::Canvas& canvas = Engine::UI::CreateCanvas(scene);
    button = Engine::UI::CreateElement(scene, "Button", canvas.transform()).gameObject().AddComponent<Engine::Button>();
    ComposeGameSounds(scene);
    clock.Frames(scene, 1);
  }
  void TearDown() override {
    SaveSystem::Internal::ResetForTests();
    Engine::Store::SetDefault(nullptr);
  }
  // The gain each clip plays at now (absent: not playing).
  float GainOf(const std::string& clip) const {
    float gain = -1.0f;
    for (const Engine::AudioVoiceInfo& v : audio->Voices())
      if (v.clipName == clip) gain = std::max(gain, v.gain);
    return gain;
  }
  int Started(const std::string& clip) const {
    const auto& by = audio->Stats().startedByClip;
    const auto it = by.find(clip);
    return it == by.end() ? 0 : it->second;
  }

  Engine::Scene scene;
  Engine::TestClock clock;
  Engine::AudioSystem* audio = nullptr;
  Engine::Button* button = nullptr;
};

TEST_F(GameSoundsTest, MusicLoopsFromTheStartAndTheSettingMutesWithoutStoppingIt) {
  ASSERT_GT(GainOf("music"), 0.0f) << "the music plays";
  for (const Engine::AudioVoiceInfo& v : audio->Voices()) {
    if (v.clipName == "music") {
      EXPECT_TRUE(v.loop);
    }
  }
  Settings::Default().Get<MusicSettingSavable>()->SetValue(false);
  clock.Frames(scene, 1);
  EXPECT_EQ(GainOf("music"), 0.0f) << "muted, still running";
  Settings::Default().Get<AudioSettingSavable>()->SetValue(false);
  Settings::Default().Get<MusicSettingSavable>()->SetValue(true);
  clock.Frames(scene, 1);
  EXPECT_GT(GainOf("music"), 0.0f) << "the sound setting leaves the music alone";
  EXPECT_EQ(Started("music"), 1) << "never restarted";
}

TEST_F(GameSoundsTest, ClicksAndCoinsPlayWhileSoundIsOnAndAnAdvertSilencesEverything) {
  button->Click();
  GameState::Default().Get<CurrencySavable>()->SetValue(25);
  clock.Frames(scene, 1);
  EXPECT_GT(GainOf("click"), 0.0f);
  EXPECT_GT(GainOf("coin"), 0.0f);

  AdStarted().Invoke();
  clock.Frames(scene, 1);
  EXPECT_EQ(GainOf("music"), 0.0f) << "an advert mutes the music";
  button->Click();
  clock.Frames(scene, 1);
  EXPECT_EQ(GainOf("click"), 0.0f) << "and the effects";
  AdFinished(AdType::Rewarded, AdResult::Watched, "test").Invoke();
  clock.Frames(scene, 1);
  EXPECT_GT(GainOf("music"), 0.0f) << "back as the settings say";

  Settings::Default().Get<AudioSettingSavable>()->SetValue(false);
  const int clicks = Started("click");
  button->Click();
  GameState::Default().Get<CurrencySavable>()->SetValue(10);  // spending rings too, silently now
  clock.Frames(scene, 1);
  EXPECT_EQ(Started("click"), clicks + 1);
  EXPECT_EQ(GainOf("click"), 0.0f);
  EXPECT_EQ(GainOf("coin"), 0.0f);
}

}  // namespace
