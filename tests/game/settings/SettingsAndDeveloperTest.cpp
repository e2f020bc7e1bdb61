#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.hpp"
#include "engine/core/TestClock.hpp"
#include "engine/core/Time.hpp"
#include "engine/platform/haptics/Haptics.hpp"
#include "engine/tween/TweenSystem.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Toggle.hpp"
#include "engine/ui/UIObjects.hpp"
#include "game/framework/events/Records.hpp"
#include "game/framework/save/Settings.hpp"
#include "game/meta/developer/DeveloperTools.hpp"
#include "game/meta/settings/SettingsPanel.hpp"
#include "game/presentation/vibrations/VibrationsManager.hpp"
#include "tests/support/SceneTestGlobals.hpp"

namespace {

// Counts SavableChanged records while it lives.
struct ChangeCounter {
  int count = 0;
  ChangeCounter() { Orvel::Event<SavableChanged>::AddListener(this, &ChangeCounter::On); }
  ~ChangeCounter() { Orvel::Event<SavableChanged>::RemoveListener(this, &ChangeCounter::On); }
  void On(const SavableChanged&) { ++count; }
};

class SettingsSceneTest : public ::testing::Test {
 protected:
  void SetUp() override { TestSupport::ResetSceneTestGlobals(); }
  void TearDown() override {
    scene.reset();
    TestSupport::RestoreSceneTestGlobals();
  }
  template <class F>
  void Compose(F&& build) {
    scene = std::make_unique<Engine::Scene>();
    Engine::TweenSystem::Of(*scene);
    scene->Batch([&] { build(*scene); });
    clock.Frames(*scene, 1);
  }
  Engine::Toggle* NewToggle(Engine::Transform& parent, const char* name) {
    return Engine::UI::CreateElement(*scene, name, parent).gameObject().AddComponent<Engine::Toggle>();
  }

  std::unique_ptr<Engine::Scene> scene;
  Engine::TestClock clock{0.02f};
};

struct ToggleCase {
  const char* what;
  Engine::Ref<Engine::Toggle> SettingsPanel::*toggle;
  bool (*saved)();
  void (*save)(bool);
};

class SettingsToggleTest : public SettingsSceneTest, public ::testing::WithParamInterface<ToggleCase> {};

TEST_P(SettingsToggleTest, TheToggleShowsTheSavedValueOnceAndWritesItOnChangeOnly) {
  const ToggleCase& c = GetParam();
  c.save(false);  // a player who switched it off in an earlier session
  SettingsPanel* panel = nullptr;
  ChangeCounter changes;
  Compose([&](Engine::Scene& s) {
    Engine::Canvas& canvas = Engine::UI::CreateCanvas(s);
    Engine::RectTransform& root = Engine::UI::CreateElement(s, "SettingsPanel", canvas.transform());
    panel = root.gameObject().AddComponent<SettingsPanel>();
    panel->musicSettingToggle = NewToggle(root.transform(), "Music");
    panel->audioSettingToggle = NewToggle(root.transform(), "Sound");
    panel->vibrationsSettingToggle = NewToggle(root.transform(), "Vibrations");
  });
  Engine::Toggle& toggle = *(panel->*c.toggle).Get();
  EXPECT_FALSE(toggle.IsOn()) << "shows the saved value";
  EXPECT_EQ(changes.count, 0) << "showing it writes nothing";

  toggle.SetIsOn(false);  // no change
  EXPECT_EQ(changes.count, 0);
  toggle.SetIsOn(true);
  EXPECT_TRUE(c.saved());
  EXPECT_EQ(changes.count, 1);
  toggle.SetIsOn(false);
  EXPECT_FALSE(c.saved());
  EXPECT_EQ(changes.count, 2);

  // The other two settings are left alone.
  for (auto member : {&SettingsPanel::musicSettingToggle, &SettingsPanel::audioSettingToggle,
                      &SettingsPanel::vibrationsSettingToggle})
    if (member != c.toggle) {
      EXPECT_TRUE((panel->*member)->IsOn());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsToggleTest,
    ::testing::Values(ToggleCase{"Music", &SettingsPanel::musicSettingToggle,
                                 [] { return Settings::Default().Get<MusicSettingSavable>()->Value(); },
                                 [](bool on) { Settings::Default().Get<MusicSettingSavable>()->SetValue(on); }},
                      ToggleCase{"Sound", &SettingsPanel::audioSettingToggle,
                                 [] { return Settings::Default().Get<AudioSettingSavable>()->Value(); },
                                 [](bool on) { Settings::Default().Get<AudioSettingSavable>()->SetValue(on); }},
                      ToggleCase{"Vibrations", &SettingsPanel::vibrationsSettingToggle,
                                 [] { return Settings::Default().Get<VibrationsSettingSavable>()->Value(); },
                                 [](bool on) { Settings::Default().Get<VibrationsSettingSavable>()->SetValue(on); }}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(SettingsSceneTest, TheSettingsPanelOpensOnItsRequestAndClosesOnTheWayHome) {
  SettingsPanel* panel = nullptr;
  Engine::Button* button = nullptr;
  Compose([&](Engine::Scene& s) {
    Engine::Canvas& canvas = Engine::UI::CreateCanvas(s);
    Engine::RectTransform& root = Engine::UI::CreateElement(s, "SettingsPanel", canvas.transform());
    panel = root.gameObject().AddComponent<SettingsPanel>();
    panel->content =
        Engine::UI::CreateElement(s, "Content", root.transform()).gameObject().AddComponent<Engine::CanvasGroup>();
    Engine::GameObject& open = Engine::UI::CreateElement(s, "SettingsButton", canvas.transform()).gameObject();
    button = open.AddComponent<Engine::Button>();
    open.AddComponent<SettingsButton>();
  });
  EXPECT_FALSE(panel->content->gameObject().ActiveSelf());
  button->Click();
  clock.Seconds(*scene, 0.3f);
  EXPECT_TRUE(panel->content->gameObject().ActiveSelf());
  EXPECT_GT(panel->content->alpha, 0.99f);
  BackToHomeRequested().Invoke();
  clock.Seconds(*scene, 0.3f);
  EXPECT_FALSE(panel->content->gameObject().ActiveSelf());
}

// Taps on the hidden switch at given real times after the scene started.
class DeveloperModeToggleTest : public SettingsSceneTest {
 protected:
  void SetUp() override {
    SettingsSceneTest::SetUp();
    Compose([&](Engine::Scene& s) {
      Engine::Canvas& canvas = Engine::UI::CreateCanvas(s);
      Engine::GameObject& version = Engine::UI::CreateElement(s, "Version", canvas.transform()).gameObject();
      button = version.AddComponent<Engine::Button>();
      toggle = version.AddComponent<DeveloperModeToggle>();
      developerButton = &Engine::UI::CreateElement(s, "DeveloperButton", canvas.transform()).gameObject();
      developerButton->AddComponent<DeveloperModeVisibility>();
    });
  }
  // Taps `count` times, `gap` seconds apart (the first after `gap` too), in frames of 0.01 s.
  void Taps(int count, float gap) {
    for (int i = 0; i < count; ++i) {
      clock.Frames(*scene, static_cast<int>(gap / 0.01f + 0.5f));
      button->Click();
    }
  }
  static bool DeveloperMode() { return Settings::Default().Get<DeveloperModeSavable>()->Value(); }

  Engine::Button* button = nullptr;
  DeveloperModeToggle* toggle = nullptr;
  Engine::GameObject* developerButton = nullptr;
  Engine::TestClock fine{0.01f};
};

TEST_F(DeveloperModeToggleTest, SevenTapsJustUnderTheTimeoutApartSwitchItOnAndSevenMoreOff) {
  clock = fine;
  EXPECT_FALSE(developerButton->ActiveSelf()) << "hidden while developer mode is off";
  Taps(6, 0.49f);
  EXPECT_FALSE(DeveloperMode());
  Taps(1, 0.49f);
  EXPECT_TRUE(DeveloperMode());
  EXPECT_TRUE(developerButton->ActiveSelf()) << "shown at once";
  EXPECT_EQ(toggle->Counter(), 1) << "the switching tap starts the next run";
  Taps(6, 0.49f);
  EXPECT_FALSE(DeveloperMode()) << "that tap and six more switch it off again";
  EXPECT_FALSE(developerButton->ActiveSelf());
}

TEST_F(DeveloperModeToggleTest, TapsJustOverTheTimeoutApartNeverSwitchAndAPauseRestartsTheCount) {
  clock = fine;
  Taps(20, 0.51f);
  EXPECT_FALSE(DeveloperMode());
  EXPECT_EQ(toggle->Counter(), 1);
  Taps(5, 0.3f);
  Taps(1, 0.6f);  // one pause too long
  EXPECT_EQ(toggle->Counter(), 1);
  Taps(6, 0.3f);
  EXPECT_TRUE(DeveloperMode()) << "the tap after the pause was the first of seven";
}

TEST_F(DeveloperModeToggleTest, TheTimeoutIsRealTimeWhateverTheTimeScale) {
  clock = fine;
  Engine::Time::SetTimeScale(0.1f);  // game time runs at a tenth: 0.6 s of real time are 0.06 s of it
  Taps(7, 0.6f);
  EXPECT_FALSE(DeveloperMode());
  Taps(7, 0.45f);
  EXPECT_TRUE(DeveloperMode());
}

// Vibrations: what the desktop would have played, read from its record.
class VibrationsTest : public SettingsSceneTest {
 protected:
  void SetUp() override {
    SettingsSceneTest::SetUp();
    Compose(
        [&](Engine::Scene& s) { s.CreateObject("Vibrations").AddComponent<VibrationsManager>()->haptics = haptics; });
  }
  std::shared_ptr<Engine::Haptics::RecordingHaptics> haptics = std::make_shared<Engine::Haptics::RecordingHaptics>();
};

TEST_F(VibrationsTest, EveryRequestPlaysItsPatternNonePlaysNothingAndTheSettingSilencesAll) {
  VibrationRequested(VibrationType::MediumImpact).Invoke();
  VibrationRequested(VibrationType::None).Invoke();
  VibrationRequested(VibrationType::Failure).Invoke();
  ASSERT_EQ(haptics->Record().size(), 2u);
  EXPECT_EQ(haptics->Record()[0].type, Engine::Haptics::HapticType::MediumImpact);
  EXPECT_EQ(haptics->Record()[1].type, Engine::Haptics::HapticType::Failure);
  EXPECT_EQ(haptics->Record()[1].pattern, Engine::Haptics::PatternOf(Engine::Haptics::HapticType::Failure));

  Settings::Default().Get<VibrationsSettingSavable>()->SetValue(false);
  for (int type = 0; type <= static_cast<int>(VibrationType::None); ++type)
    VibrationRequested(static_cast<VibrationType>(type)).Invoke();
  EXPECT_EQ(haptics->Record().size(), 2u) << "vibrations off: nothing recorded";

  Settings::Default().Get<VibrationsSettingSavable>()->SetValue(true);
  VibrationRequested(VibrationType::Selection).Invoke();
  EXPECT_EQ(haptics->Record().size(), 3u);
}

}  // namespace
