#include <gtest/gtest.h>

#include <filesystem>

#include "GameSceneFixture.hpp"
#include "engine/audio/AudioAnalysis.hpp"
#include "engine/audio/AudioSystem.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/platform/haptics/Haptics.hpp"
#include "engine/platform/purchases/PurchaseStore.hpp"
#include "engine/store/Store.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/Toggle.hpp"
#include "game/ads/DesktopAdvertPanel.hpp"
#include "game/ads/IAPManager.hpp"
#include "game/ads/MediationAds.hpp"
#include "game/ads/PurchaseSheetPanel.hpp"
#include "game/framework/Version.hpp"
#include "game/framework/save/GameState.hpp"
#include "game/framework/save/Settings.hpp"
#include "game/framework/save/TestHooks.hpp"
#include "game/meta/developer/DeveloperPanel.hpp"
#include "game/meta/policy/PolicyPanel.hpp"
#include "game/meta/settings/SettingsPanel.hpp"
#include "game/presentation/audio/Music.hpp"
#include "game/scene/settings/SettingsComposition.hpp"
#include "game/screens/home/HomePanel.hpp"
#include "game/screens/level/LevelPanel.hpp"

namespace {
using namespace AdsTesting;
using Engine::Purchases::DesktopPurchaseStore;

// The whole game with the settings composed over a recording haptics device and a desktop purchase
// store whose receipts live in a file of this test, so a "restart" (a new scene, new savable sets
// read from the same saves, a new store over the same file) sees what the last run kept.
class SettingsGameTest : public AdsGameTest {
 protected:
  void SetUp() override {
    AdsGameTest::SetUp();
    std::filesystem::remove_all(folder);
    addSystems = [this](Engine::Scene& s) {
      s.AddSystem<Engine::Haptics::HapticsSystem>(haptics);
      if (!purchases)
        purchases = std::make_shared<DesktopPurchaseStore>(
            Engine::Store::Open(folder / "purchases.db"),
            std::vector<Engine::Purchases::Product>{{IAPManager::NoAdsProductId, "NoAds", "1.99 EUR"}});
      s.AddSystem<Engine::Purchases::PurchaseSystem>(purchases);
    };
  }
  void TearDown() override {
    scene.reset();
    purchases.reset();
    AdsGameTest::TearDown();
    std::filesystem::remove_all(folder);
  }
  void Compose() {
    ComposeGame();
    parts = FindSettingsSceneParts(*scene);
  }
  // Quits and starts again: the saves and the receipts stay, everything in memory goes.
  void Restart() {
    scene.reset();
    purchases.reset();
    SaveSystem::Internal::ResetForTests();
    Compose();
  }
  static Engine::GameObject* Find(const Engine::Transform& parent, const std::string& name) {
    for (Engine::Transform* child : parent.Children()) {
      if (child->gameObject().name == name) return &child->gameObject();
      if (Engine::GameObject* found = Find(*child, name)) return found;
    }
    return nullptr;
  }
  Engine::GameObject& InPanel(const Panel& panel, const std::string& name) const {
    if (Engine::GameObject* found = Find(panel.transform(), name)) return *found;
    ADD_FAILURE() << "no " << name << " in " << panel.gameObject().name;
    return panel.gameObject();
  }
  void Tap(const Engine::GameObject& element) {
    TapOn(element);
    Seconds(0.3f);
  }
  bool Shown(const Panel* panel) const { return panel && IsShown(*panel); }

  std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("snack-settings-e2e-" + std::to_string(::getpid()) + "-" +
                                                testing::UnitTest::GetInstance()->current_test_info()->name());
  std::shared_ptr<Engine::Haptics::RecordingHaptics> haptics = std::make_shared<Engine::Haptics::RecordingHaptics>();
  std::shared_ptr<DesktopPurchaseStore> purchases;
  SettingsSceneParts parts;
};

TEST_F(SettingsGameTest, DeveloperModeByTapsThenClearingBringsTheGameBackAsAtAFirstStart) {
  Compose();
  StartAndSettle();
  Seconds(0.3f);
  ASSERT_TRUE(Shown(ui.home));
  Tap(InPanel(*ui.home, "SettingsButton"));
  ASSERT_TRUE(Shown(parts.settings));
  EXPECT_FALSE(ui.home->content->gameObject().ActiveSelf());
  Engine::GameObject& developerButton = InPanel(*parts.settings, "DeveloperButton");
  EXPECT_FALSE(developerButton.ActiveSelf()) << "hidden until developer mode";

  // A played game: sound off through the panel, a later level, some coins, a score in the last level.
  Tap(InPanel(*parts.settings, "Sound").GetComponentsInChildren<Engine::Toggle>(true)[0]->gameObject());
  ASSERT_FALSE(Settings::Default().Get<AudioSettingSavable>()->Value());
  GameState::Default().Get<LevelIndexSavable>()->SetValue(6);
  GameState::Default().Get<CurrencySavable>()->SetValue(120);
  ScoreAdded(50, 50, Engine::Vector3(0.0f)).Invoke();

  for (int i = 0; i < 7; ++i) {
    TapOn(InPanel(*parts.settings, "Version"));  // two frames each
    Frames(5);
  }
  ASSERT_TRUE(Settings::Default().Get<DeveloperModeSavable>()->Value());
  ASSERT_TRUE(developerButton.ActiveSelf());
  Tap(developerButton);
  ASSERT_TRUE(Shown(parts.developer));
  EXPECT_NE(InPanel(*parts.developer, "Version")
                .GetComponentInChildren<Engine::Text>()
                ->text.find(std::string(GameVersion())),
            std::string::npos);

  Tap(InPanel(*parts.developer, "ClearPrefsButton"));
  ui = FindUiSceneParts(*scene);
  parts = FindSettingsSceneParts(*scene);
  ASSERT_NE(ui.home, nullptr);
  EXPECT_EQ(GameState::Default().Get<LevelIndexSavable>()->Value(), 0) << "level 1";
  EXPECT_EQ(GameState::Default().Get<CurrencySavable>()->Value(), 0);
  EXPECT_TRUE(Settings::Default().Get<AudioSettingSavable>()->Value()) << "default settings";
  EXPECT_TRUE(Settings::Default().Get<MusicSettingSavable>()->Value());
  EXPECT_TRUE(Settings::Default().Get<VibrationsSettingSavable>()->Value());
  EXPECT_FALSE(Settings::Default().Get<DeveloperModeSavable>()->Value());
  EXPECT_TRUE(InPanel(*parts.settings, "Sound").GetComponentsInChildren<Engine::Toggle>(true)[0]->IsOn());
  EXPECT_FALSE(InPanel(*parts.settings, "DeveloperButton").ActiveSelf());
  EXPECT_FALSE(parts.developer->content->gameObject().ActiveSelf());

  // A first start: the policy gate again, then the home panel at level 1.
  ASSERT_TRUE(RunUntil([&] { return Shown(ui.policy); }, 1.0f));
  EXPECT_FALSE(Shown(ui.home));
  Tap(ui.policy->acceptButton->gameObject());
  ASSERT_TRUE(RunUntil([&] { return Shown(ui.home); }, 1.0f));
  EXPECT_EQ(InPanel(*ui.home, "LevelNumber").GetComponent<Engine::Text>()->text, "Level 1");

  // Nothing of the cleared scene still listens: each request is answered once.
  haptics->Clear();
  VibrationRequested(VibrationType::HeavyImpact).Invoke();
  EXPECT_EQ(haptics->Record().size(), 1u);
  NoAdsPurchaseRequested().Invoke();
  Frames(1);
  ASSERT_TRUE(purchases->PendingPurchase());
  purchases->Cancel();

  // ...and no score of the cleared game is reported for the new one.
  ASSERT_TRUE(RunUntil([&] { return ui.home->playButton->gameObject().ActiveSelf(); }, 3.0f));
  Tap(ui.home->playButton->gameObject());
  log->Clear();
  Tap(ui.level->backButton->gameObject());
  ASSERT_EQ(log->Count<LevelFinished>(), 1);
  EXPECT_EQ(log->All<LevelFinished>()[0]->LevelResult, LevelResult::Exited);
  EXPECT_EQ(log->All<LevelFinished>()[0]->TotalScore, 0);
}

TEST_F(SettingsGameTest, NoAdsBoughtOnTheSheetMeansNoInterstitialAfterTheNextLevelsAlsoAfterARestart) {
  SetSavedLevelIndex(4);
  Settings::Default().Get<DeveloperModeSavable>()->SetValue(true);
  Compose();
  StartAndSettle();
  Seconds(0.3f);
  Tap(InPanel(*ui.home, "SettingsButton"));
  Tap(InPanel(*parts.settings, "DeveloperButton"));
  ASSERT_TRUE(Shown(parts.developer));

  Engine::GameObject& noAds = InPanel(*parts.developer, "NoAdsButton");
  Tap(noAds);
  ASSERT_TRUE(Shown(parts.purchaseSheet)) << "the store asks first";
  EXPECT_NE(parts.purchaseSheet->productText->text.find("1.99 EUR"), std::string::npos);
  Tap(parts.purchaseSheet->cancelButton->gameObject());
  EXPECT_FALSE(parts.purchaseSheet->content->gameObject().ActiveSelf());
  EXPECT_FALSE(purchases->Owns(IAPManager::NoAdsProductId));
  EXPECT_TRUE(noAds.ActiveSelf());

  Tap(noAds);
  Tap(parts.purchaseSheet->confirmButton->gameObject());
  EXPECT_TRUE(purchases->Owns(IAPManager::NoAdsProductId));
  EXPECT_FALSE(noAds.ActiveSelf()) << "bought: the offer goes";
  EXPECT_TRUE(ads.mediation->NoAds());

  auto playAndAbandon = [&](int transitions) {
    ASSERT_TRUE(RunUntil([&] { return Shown(ui.home) && ui.home->playButton->gameObject().ActiveSelf(); }, 3.0f));
    Tap(ui.home->playButton->gameObject());
    Tap(ui.level->backButton->gameObject());
    ASSERT_TRUE(RunUntil([&] { return log->Count<LevelTransitionFinished>() == transitions; }, 3.0f));
    Seconds(0.5f);
  };
  BackToHomeRequested().Invoke();
  Seconds(31.0f);  // past the quiet time after start
  playAndAbandon(1);
  Seconds(61.0f);
  playAndAbandon(2);
  EXPECT_EQ(log->Count<AdRequested>(), 2) << "the placement still asks";
  EXPECT_EQ(log->Count<AdStarted>(), 0) << "but no interstitial plays";
  for (const auto& answer : log->All<AdFinished>()) EXPECT_EQ(answer->AdResult, AdResult::Watched);
  EXPECT_FALSE(ads.desktopAdvert->content->gameObject().ActiveSelf());

  Restart();
  log->Clear();
  StartAndSettle();
  EXPECT_TRUE(ads.mediation->NoAds()) << "announced again from the kept receipt";
  EXPECT_FALSE(InPanel(*parts.developer, "NoAdsButton").ActiveSelf());
  Seconds(31.0f);
  playAndAbandon(1);
  EXPECT_EQ(log->Count<AdRequested>(), 1);
  EXPECT_EQ(log->Count<AdStarted>(), 0);
  EXPECT_FALSE(ads.desktopAdvert->content->gameObject().ActiveSelf());
}

TEST_F(SettingsGameTest, WithoutTheReceiptTheSameLevelsDoShowAnInterstitial) {
  SetSavedLevelIndex(4);
  Compose();
  StartAndSettle();
  EXPECT_FALSE(ads.mediation->NoAds());
  Seconds(31.0f);
  ASSERT_TRUE(RunUntil([&] { return Shown(ui.home) && ui.home->playButton->gameObject().ActiveSelf(); }, 3.0f));
  Tap(ui.home->playButton->gameObject());
  Tap(ui.level->backButton->gameObject());
  ASSERT_TRUE(RunUntil([&] { return log->Count<AdStarted>() == 1; }, 3.0f));
}

TEST_F(SettingsGameTest, ARestoreAnnouncesNoAdsWhenTheReceiptIsKept) {
  Compose();
  StartAndSettle();
  IAPRestoreRequested().Invoke();
  Frames(2);
  EXPECT_FALSE(ads.mediation->NoAds());
  purchases->Purchase(IAPManager::NoAdsProductId);
  purchases->Confirm();
  Restart();
  // Before the first frame nothing is announced yet; a restore then finds the receipt too.
  EXPECT_FALSE(ads.mediation->NoAds());
  IAPRestoreRequested().Invoke();
  Frames(1);
  EXPECT_TRUE(ads.mediation->NoAds());
}

// Listens to what OpenAL mixed while the player switches music off in the settings panel.
TEST_F(SettingsGameTest, MusicSwitchedOffInTheSettingsPanelIsSilentAtOnceAndAfterARestart) {
  Engine::AudioSystem* audio = nullptr;
  auto withDevices = addSystems;
  addSystems = [&, withDevices](Engine::Scene& s) {
    withDevices(s);
    audio = &s.AddSystem<Engine::AudioSystem>(Engine::AudioBackendKind::Loopback);
  };
  Compose();
  if (audio->Kind() != Engine::AudioBackendKind::Loopback) GTEST_SKIP() << "no OpenAL loopback device in this build";
  StartAndSettle();
  Seconds(0.3f);
  Tap(InPanel(*ui.home, "SettingsButton"));
  auto toggleOf = [&](const char* row) {
    return InPanel(*parts.settings, row).GetComponentsInChildren<Engine::Toggle>(true)[0];
  };
  // Sounds off first, so what is left to hear is the music alone.
  Tap(toggleOf("Sound")->gameObject());
  ASSERT_FALSE(Settings::Default().Get<AudioSettingSavable>()->Value());
  Seconds(0.2f);
  audio->ClearCapturedOutput();
  Seconds(0.5f);
  const auto heard = [&] { return Engine::AudioAnalysis::ToMono(*audio->CapturedOutput(), 2); };
  ASSERT_GT(Engine::AudioAnalysis::Rms(heard()), 0.01f) << "the music plays";

  audio->ClearCapturedOutput();
  TapOn(toggleOf("Music")->gameObject());  // the press and the release: two frames
  EXPECT_FALSE(Settings::Default().Get<MusicSettingSavable>()->Value());
  const size_t tapped = audio->CapturedOutput()->size() / 2;
  Seconds(1.0f);
  const std::vector<float> after = heard();
  const size_t ramp = static_cast<size_t>(audio->OutputSampleRate()) / 50;  // OpenAL eases a gain change over a few ms
  EXPECT_EQ(Engine::AudioAnalysis::Peak(after, tapped + ramp), 0.0f) << "silent from the tap on";
  EXPECT_TRUE(parts.music->audioSource->IsPlaying()) << "muted, not stopped";

  Restart();
  ASSERT_EQ(audio->Kind(), Engine::AudioBackendKind::Loopback);
  audio->ClearCapturedOutput();
  StartAndSettle();
  Seconds(2.0f);
  EXPECT_EQ(Engine::AudioAnalysis::Peak(*audio->CapturedOutput()), 0.0f) << "still off after the restart";
  EXPECT_FALSE(toggleOf("Music")->IsOn());
}

}  // namespace

namespace {

// Where a switch's knob sits on its track, seen on the screen: -1 touching its left end, +1 its right.
float KnobSide(Engine::GameObject& row) {
  Engine::Toggle* toggle = row.GetComponentInChildren<Engine::Toggle>(true);
  Engine::RectTransform* track = toggle->gameObject().GetComponent<Engine::RectTransform>();
  Engine::RectTransform* knob = nullptr;
  for (Engine::Transform* child : track->transform().Children())
    if (child->gameObject().name == "Knob") knob = child->gameObject().GetComponent<Engine::RectTransform>();
  if (!knob) {
    ADD_FAILURE() << row.name << "'s switch has no knob";
    return 0.0f;
  }
  const Engine::Rect t = track->GetScreenRect(), k = knob->GetScreenRect();
  const float travel = (t.width - k.width) * 0.5f;
  return ((k.x + k.width * 0.5f) - (t.x + t.width * 0.5f)) / travel;
}

TEST_F(SettingsGameTest, EverySwitchShowsItsStateByItsKnobWhenOpenedAndWhenTapped) {
  Settings::Default().Get<MusicSettingSavable>()->SetValue(false);
  Compose();
  StartAndSettle();
  Seconds(0.3f);
  Tap(InPanel(*ui.home, "SettingsButton"));
  ASSERT_TRUE(Shown(parts.settings));
  Engine::GameObject& music = InPanel(*parts.settings, "Music");
  Engine::GameObject& sound = InPanel(*parts.settings, "Sound");
  EXPECT_LT(KnobSide(music), -0.7f) << "a saved 'off' shows at once, with no slide";
  EXPECT_GT(KnobSide(sound), 0.7f);
  EXPECT_GT(KnobSide(InPanel(*parts.settings, "Vibrations")), 0.7f);
  const auto trackColour = [](Engine::GameObject& row) {
    return row.GetComponentInChildren<Engine::Toggle>(true)->gameObject().GetComponent<Engine::Image>()->color;
  };
  const Engine::Color on = trackColour(sound), off = trackColour(music);
  EXPECT_NE(on, off) << "on and off tracks look apart";

  Tap(sound.GetComponentInChildren<Engine::Toggle>(true)->gameObject());
  ASSERT_FALSE(Settings::Default().Get<AudioSettingSavable>()->Value());
  EXPECT_LT(KnobSide(sound), -0.7f) << "tapped off: the knob has slid to the left";
  EXPECT_EQ(trackColour(sound), off);
  Tap(music.GetComponentInChildren<Engine::Toggle>(true)->gameObject());
  EXPECT_GT(KnobSide(music), 0.7f);
  EXPECT_EQ(trackColour(music), on);
}

}  // namespace
