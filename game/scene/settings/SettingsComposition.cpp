/*
 * Builds the settings side of a scene: the settings and developer panels, the purchase sheet, and
 * the objects that play sound and vibrate. ComposeSettings first makes sure the haptics and
 * purchase systems exist, then looks up the UI composed earlier and builds the rest inside one
 * batch. The panel helpers create objects, fill in their fields and hand back the result, while
 * behaviour sits in the components they attach. Panels whose canvas or home panel is absent are
 * skipped, so such a scene still gets its sounds and vibrations. FindSettingsSceneParts later
 * searches by component type, so nothing is stored between the two calls.
 */
#include "game/scene/settings/SettingsComposition.hpp"

#include <memory>

#include "engine/audio/AudioSource.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/platform/haptics/Haptics.hpp"
#include "engine/platform/purchases/PurchaseStore.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Toggle.hpp"
#include "engine/ui/UIObjects.hpp"
#include "game/ads/FakeAdsToggle.hpp"
#include "game/ads/IAPManager.hpp"
#include "game/ads/IAPRestoreButton.hpp"
#include "game/ads/MediationDebugButton.hpp"
#include "game/ads/NoAdsButton.hpp"
#include "game/ads/PurchaseSheetPanel.hpp"
#include "game/framework/events/Records.hpp"
#include "game/framework/events/RememberedRecords.hpp"
#include "game/meta/developer/DeveloperPanel.hpp"
#include "game/meta/developer/DeveloperTools.hpp"
#include "game/meta/settings/SettingsPanel.hpp"
#include "game/presentation/audio/AmbientSound.hpp"
#include "game/presentation/audio/EffectPlayers.hpp"
#include "game/presentation/audio/Music.hpp"
#include "game/presentation/audio/SoundBank.hpp"
#include "game/presentation/vibrations/VibrationsManager.hpp"
#include "game/scene/ui/UiBuilder.hpp"
#include "game/scene/ui/UiComposition.hpp"
#include "game/scene/ui/UiPalette.hpp"
#include "game/screens/home/HomePanel.hpp"
#include "game/screens/level/LevelSelectSlider.hpp"
#include "game/ui/SwitchLook.hpp"

using namespace UiBuilder;
namespace P = UiPalette;

namespace {

const TextStyle Title{76.0f, P::Ink, true};
const TextStyle RowText{56.0f, P::Ink, true};
const TextStyle Small{40.0f, P::Ink, false};
const TextStyle Action{52.0f, P::Light, true};
// One pale colour for a switch that is off and for the bar of the level slider, so that the two
// match.
constexpr Engine::Color Off = Engine::Color::Hex(0xD9CDBE);

// A labelled switch: the track takes the touches; its white knob sits on the right on a green track
// while on, on the left on a pale one while off.
Engine::Toggle& ToggleRow(Engine::Scene& scene, const std::string& name, Engine::Transform& card, float y,
                          const std::string& labelKey) {
  // Of the 780 width the label takes 520 at the left and the track 200 at the right, which leaves
  // 60 between them. A longer label has to fit into its 520, or it runs towards the track.
  Engine::RectTransform& row = Pinned(scene, name, card, {Top, {780, 130}, {0, y}});
  Label(scene, "Label", row.transform(), {{0.0f, 0.5f}, {520, 110}, {260, 0}}, labelKey, RowText, true);
  Engine::Image& track = Box(scene, "Toggle", row.transform(), {{1.0f, 0.5f}, {200, 100}, {-100, 0}}, Off,
                             Engine::ImageShape::RoundedRectangle, true);
  // The knob is an empty rectangle holding both the shadow and the face, so moving this one
  // rectangle moves the two together.
  Engine::RectTransform& knob = Pinned(scene, "Knob", track.transform(), {Center, {84, 84}, {0, 0}});
  Box(scene, "Shadow", knob.transform(), {Center, {84, 84}, {0, -4}}, Engine::Color{0, 0, 0, 0.18f},
      Engine::ImageShape::Circle);
  Box(scene, "Face", knob.transform(), {Center, {84, 84}, {0, 0}}, P::Light, Engine::ImageShape::Circle);
  // The toggle goes on the track's own object, the one that takes the touches. Callers rely on
  // this: a component added to the returned toggle's object sits beside the Toggle.
  auto* toggle = track.gameObject().AddComponent<Engine::Toggle>();
  toggle->targetGraphic = &track;
  auto* look = track.gameObject().AddComponent<SwitchLook>();
  look->toggle = toggle;
  look->track = &track;
  look->knob = &knob;
  look->onColor = P::Play;
  look->offColor = Off;
  // Taken as the distance between the knob's two ends: the track is 200 wide and the knob 84, so
  // 116 is free, and a travel of 100 leaves 8 at each end, the same as above and below it (100 -
  // 84 = 16, halved). Change it together with either size.
  look->travel = 100.0f;
  return *toggle;
}

// Shared by both panels. The listener captures nothing and only raises the request to go home, so
// it depends neither on the card nor on the panel it was built for.
Engine::Button& BackButton(Engine::Scene& scene, Engine::Transform& card) {
  Engine::Button& back = Button(scene, "BackButton", card, {Bottom, {420, 130}, {0, 110}}, P::Quiet, "Back", Action);
  back.onClick.AddListener([] { BackToHomeRequested().Invoke(); });
  return back;
}

// The version line; on the settings panel it is also the hidden switch of developer mode.
Engine::GameObject& VersionLine(Engine::Scene& scene, Engine::Transform& card, const Place& place) {
  // The box is fully transparent but still takes touches, so the whole of the given place can be
  // tapped, not just the letters of the label.
  Engine::Image& area =
      Box(scene, "Version", card, place, Engine::Color{1, 1, 1, 0}, Engine::ImageShape::Rectangle, true);
  // No listener is added here. The settings panel puts DeveloperModeToggle on the returned object,
  // while the developer panel ignores the result and shows the same line without it.
  auto* button = area.gameObject().AddComponent<Engine::Button>();
  button->targetGraphic = &area;
  Engine::Text& label =
      Label(scene, "Label", area.transform(), {Center, place.size, {0, 0}}, "AppVersion", Small, false);
  label.gameObject().AddComponent<AppVersionDisplay>();
  return area.gameObject();
}

// The toggles are handed to the panel by pointer, and this code neither reads nor sets their
// state. The rows are 130 high and 160 apart (260, 420, 580), so 30 stays free between neighbours.
SettingsPanel& Settings(Engine::Scene& scene, Engine::Transform& canvas) {
  auto& panel = UiBuilder::Panel<SettingsPanel>(scene, "SettingsPanel", canvas);
  Engine::Transform& card = Card(scene, panel, {900, 1160}, {0, 0});
  Fitted(Label(scene, "Title", card, {Top, {840, 130}, {0, -100}}, "Settings", Title, true));
  panel.musicSettingToggle = &ToggleRow(scene, "Music", card, -260, "Music");
  panel.audioSettingToggle = &ToggleRow(scene, "Sound", card, -420, "Sound");
  panel.vibrationsSettingToggle = &ToggleRow(scene, "Vibrations", card, -580, "Vibrations");

  // From here down the places count from the card's bottom edge, while the toggles count from its
  // top. In a card 1160 high this button lies 760 below the top, 180 under the last toggle, so
  // making the card shorter pushes the two groups together.
  Engine::Button& developer =
      Button(scene, "DeveloperButton", card, {Bottom, {480, 120}, {0, 400}}, P::Link, "Developer", Action);
  developer.gameObject().AddComponent<DeveloperButton>();
  developer.gameObject().AddComponent<DeveloperModeVisibility>();
  VersionLine(scene, card, {Bottom, {600, 90}, {0, 270}}).AddComponent<DeveloperModeToggle>();  // 7 taps
  BackButton(scene, card);
  return panel;
}

// The blocks hang from the top of the card at fixed depths: the level jump at 250, the adverts
// switch at 500, the buttons from 680 on. A new block in between means moving those below it by
// hand.
DeveloperPanel& Developer(Engine::Scene& scene, Engine::Transform& canvas) {
  auto& panel = UiBuilder::Panel<DeveloperPanel>(scene, "DeveloperPanel", canvas);
  Engine::Transform& card = Card(scene, panel, {940, 1640}, {0, 0});
  Fitted(Label(scene, "Title", card, {Top, {860, 120}, {0, -90}}, "Developer", Title, true));

  // The level jump: the slider counts levels from 1.
  Engine::RectTransform& levels = Pinned(scene, "LevelSelect", card, {Top, {800, 200}, {0, -250}});
  Fitted(Label(scene, "Title", levels.transform(), {Top, {800, 70}, {0, -35}}, "JumpToLevel", RowText, true));
  Engine::Image& bar = Box(scene, "Slider", levels.transform(), {Bottom, {620, 70}, {-70, 45}}, Off,
                           Engine::ImageShape::RoundedRectangle, true);
  Engine::RectTransform& fill = Stretched(scene, "Fill", bar.transform());
  fill.gameObject().AddComponent<Engine::Image>()->color = P::Play;
  auto* slider = bar.gameObject().AddComponent<Engine::Slider>();
  slider->fillRect = &fill;
  // Whole steps from 1 to 100 give a hundred choices, and the number beside the bar starts as "1"
  // to agree with the lower end.
  slider->SetWholeNumbers(true);
  slider->SetRange(1.0f, 100.0f);
  auto* jump = levels.gameObject().AddComponent<LevelSelectSlider>();
  jump->slider = slider;
  jump->levelIndexLabel =
      &Label(scene, "Number", levels.transform(), {Bottom, {130, 70}, {345, 45}}, "1", RowText, false);

  ToggleRow(scene, "FakeAds", card, -500, "FakeAds").gameObject().AddComponent<FakeAdsToggle>();

  // Each call of the lambda places a button at y and then moves y on by 150, so the order of the
  // calls is the order on the card: 680, 830, 980, 1130. With a height of 120 that leaves gaps of
  // 30.
  float y = 680.0f;
  auto button = [&](const std::string& name, const std::string& key, Engine::Color color) -> Engine::GameObject& {
    Engine::Button& b = Button(scene, name, card, {Top, {640, 120}, {0, -y}}, color, key, Action);
    y += 150.0f;
    return b.gameObject();
  };
  button("NoAdsButton", "NoAds", P::Advert).AddComponent<NoAdsButton>();
  button("IAPRestoreButton", "RestorePurchases", P::Link).AddComponent<IAPRestoreButton>();
  button("MediationDebugButton", "MediationDebugger", P::Link).AddComponent<MediationDebugButton>();
  button("ClearPrefsButton", "ClearData", P::Warning).AddComponent<ClearPrefsButton>();
  VersionLine(scene, card, {Bottom, {600, 80}, {0, 240}});
  BackButton(scene, card);
  return panel;
}

// The sheet shares ownership of the store with the purchase system, so the store stays alive as
// long as either holds it.
PurchaseSheetPanel& PurchaseSheet(Engine::Scene& scene, Engine::Transform& canvas,
                                  std::shared_ptr<Engine::Purchases::DesktopPurchaseStore> store) {
  auto& sheet = UiBuilder::Panel<PurchaseSheetPanel>(scene, "PurchaseSheetPanel", canvas);
  sheet.store = std::move(store);
  Engine::Transform& content = ContentOf(sheet);
  Dim(scene, content, P::Dim);
  // The shadow gets the same size and position as the sheet below, so the two places must be
  // changed together.
  CardShadow(scene, content, {Bottom, {1000, 560}, {0, 320}});
  Engine::Transform& card = Box(scene, "Sheet", content, {Bottom, {1000, 560}, {0, 320}}, P::Card).transform();
  Fitted(Label(scene, "Title", card, {Top, {920, 110}, {0, -80}}, "ConfirmPurchase", Title, true));
  // The product line starts empty, because the product is not known while the scene is composed;
  // the sheet keeps the pointer so that it can be filled later.
  sheet.productText = &Label(scene, "Product", card, {Top, {920, 90}, {0, -200}}, "", RowText, false);
  sheet.confirmButton =
      &Button(scene, "ConfirmButton", card, {Bottom, {400, 130}, {-220, 100}}, P::Play, "Buy", Action);
  sheet.cancelButton =
      &Button(scene, "CancelButton", card, {Bottom, {400, 130}, {220, 100}}, P::Quiet, "Cancel", Action);
  return sheet;
}

// Works for any component type with audioClips, volume and pitchVariation. Every call adds a new
// component to the same object, so calling it twice with one type gives two players.
template <class A>
A& Player(Engine::GameObject& sounds, std::vector<Engine::AudioClipPtr> clips, float volume, float pitchVariation) {
  auto* player = sounds.AddComponent<A>();
  player->audioClips = std::move(clips);
  player->volume = volume;
  player->pitchVariation = pitchVariation;
  return *player;
}

void Sounds(Engine::Scene& scene) {
  const auto bank = GameSoundBank();
  Engine::GameObject& music = scene.CreateObject("Music");
  auto* musicSource = music.AddComponent<Engine::AudioSource>();
  musicSource->clip = bank->MusicLoop();
  musicSource->loop = true;
  musicSource->volume = 0.45f;
  musicSource->playOnAwake = true;
  music.AddComponent<Music>();

  Engine::GameObject& ambience = scene.CreateObject("Ambience");
  // The source gets a volume but no clip: the clip goes to AmbientSound instead, unlike the music,
  // whose source holds its own clip and loops it.
  ambience.AddComponent<Engine::AudioSource>()->volume = 0.5f;
  ambience.AddComponent<AmbientSound>()->audioClip = bank->Ambience();  // overlaps by its default 2 s

  // Each player adds its own source to the object.
  Engine::GameObject& effects = scene.CreateObject("Effects");
  // The short sounds that repeat often get a little pitch variation, while the fanfare, the sting,
  // the sparkle and the reward opening have zero.
  Player<UiClickAudio>(effects, {bank->UiClick()}, 0.8f, 0.05f);
  Player<CurrencyChangedAudio>(effects, {bank->Coin()}, 1.0f, 0.05f);
  Player<LevelCompletedAudio>(effects, {bank->WinFanfare()}, 1.0f, 0.0f);
  Player<LevelSummaryStartedAudio>(effects, {bank->SummarySting()}, 0.9f, 0.0f);
  Player<CollectibleUnlockedAudio>(effects, {bank->UnlockSparkle()}, 1.0f, 0.0f);
  Player<CollectionElementFeaturedAudio>(effects, {bank->FeaturingTick()}, 0.7f, 0.1f);
  Player<RewardPanelRequestedAudio>(effects, {bank->RewardOpening()}, 1.0f, 0.0f);
}

// A reloaded scene starts without the records the bus remembers of the old one.
class ForgetRecordsOnReload : public Engine::SceneSystem {
 public:
  // The remembered records are reached through a static call and belong to no scene, so clearing
  // the scene's objects would not remove them.
  void OnSceneCleared(Engine::Scene&) override { Orvel::Internal::RememberedRecords::ForgetAll(); }
};

}  // namespace

// Whoever adds the system first decides which haptics are used, and later calls return that same
// system. A replacement must come before ComposeSettings, which takes the service once and hands
// it to VibrationsManager.
Engine::Haptics::HapticsSystem& AddHapticsSystem(Engine::Scene& scene) {
  if (auto* system = scene.GetSystem<Engine::Haptics::HapticsSystem>()) return *system;
  return scene.AddSystem<Engine::Haptics::HapticsSystem>(std::make_shared<Engine::Haptics::RecordingHaptics>());
}

Engine::Purchases::PurchaseSystem& AddPurchaseSystem(Engine::Scene& scene) {
  if (auto* system = scene.GetSystem<Engine::Purchases::PurchaseSystem>()) return *system;
  // The product id is IAPManager's own constant, so the store and the code asking for the purchase
  // cannot drift apart.
  std::shared_ptr<Engine::Purchases::PurchaseStore> store = Engine::Purchases::DesktopPurchaseStore::OpenDefault(
      {Engine::Purchases::Product{IAPManager::NoAdsProductId, "NoAds", "1.99 EUR"}});
  return scene.AddSystem<Engine::Purchases::PurchaseSystem>(std::move(store));
}

void ComposeSettings(Engine::Scene& scene) {
  // The check keeps a single instance when the same scene is composed again.
  if (!scene.GetSystem<ForgetRecordsOnReload>()) scene.AddSystem<ForgetRecordsOnReload>();
  const auto haptics = AddHapticsSystem(scene).Service();
  const auto store = AddPurchaseSystem(scene).Store();
  // Null when the scene uses another kind of store; the purchase sheet and its canvas are then
  // left out.
  const auto desktopStore = std::dynamic_pointer_cast<Engine::Purchases::DesktopPurchaseStore>(store);
  const UiSceneParts ui = FindUiSceneParts(scene);
  scene.Batch([&] {
    if (ui.canvas) {
      Settings(scene, ui.canvas->transform());
      Developer(scene, ui.canvas->transform());
    }
    // Independent of the canvas check above: without a home panel the settings panel is still
    // built, only without this button to open it.
    if (ui.home) {
      Engine::Button& open = Button(scene, "SettingsButton", ContentOf(*ui.home), {TopRight, {300, 100}, {-180, -60}},
                                    P::Quiet, "Settings", {44.0f, P::Light, true});
      open.gameObject().AddComponent<SettingsButton>();
    }
    if (desktopStore) {
      Engine::Canvas& canvas = Engine::UI::CreateCanvas(scene, "Store Canvas", SettingsUiOrder::StoreCanvas);
      PurchaseSheet(scene, canvas.transform(), desktopStore);
    }
    scene.CreateObject("Vibrations").AddComponent<VibrationsManager>()->haptics = haptics;
    Sounds(scene);
  });
}

// Passing true includes inactive objects, so a hidden panel is found as well. The pointers own
// nothing and should be looked up again after the scene is recomposed.
SettingsSceneParts FindSettingsSceneParts(const Engine::Scene& scene) {
  SettingsSceneParts parts;
  parts.settings = scene.FindObjectOfType<SettingsPanel>(true);
  parts.developer = scene.FindObjectOfType<DeveloperPanel>(true);
  parts.purchaseSheet = scene.FindObjectOfType<PurchaseSheetPanel>(true);
  parts.vibrations = scene.FindObjectOfType<VibrationsManager>(true);
  parts.music = scene.FindObjectOfType<Music>(true);
  parts.ambience = scene.FindObjectOfType<AmbientSound>(true);
  parts.clicks = scene.FindObjectOfType<UiClickAudio>(true);
  return parts;
}
