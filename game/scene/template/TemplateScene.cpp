/*
 * Composes a scene whose gameplay is three buttons (add score, add progress, fail) inside the same
 * level flow, adverts, economy, rewards and settings as the game. ComposeTemplateScene adds the
 * systems, registers a composer and runs it at once. The composer builds in a fixed order, because
 * later steps search for what earlier ones made: first camera and UI, then the gameplay and the
 * changes to that UI, then the remaining parts.
 */
#include "game/scene/template/TemplateScene.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/render/Camera.hpp"
#include "engine/tween/TweenSystem.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/UIObjects.hpp"
#include "game/scene/ads/AdsComposition.hpp"
#include "game/scene/economy/EconomyScene.hpp"
#include "game/scene/rewards/RewardsComposition.hpp"
#include "game/scene/services/ServicesComposition.hpp"
#include "game/scene/settings/SettingsComposition.hpp"
#include "game/scene/ui/UiBuilder.hpp"
#include "game/scene/ui/UiComposition.hpp"
#include "game/scene/ui/UiPalette.hpp"
#include "game/screens/level/LevelPanel.hpp"
#include "game/screens/level/LevelProgressBar.hpp"
#include "game/screens/revive/RevivePanel.hpp"
#include "game/screens/template/HypercasualTemplateExample.hpp"

using namespace UiBuilder;
namespace P = UiPalette;

namespace {
const TextStyle Action{60.0f, P::Light, true};

void AddCamera(Engine::Scene& scene) {
  Engine::GameObject& camera = scene.CreateObject("Main Camera");
  camera.tag = "MainCamera";
  // The score pop-ups rise from the origin, which this puts in the middle of the screen.
  camera.transform().SetPosition(Engine::Vector3(0.0f, 0.0f, -10.0f));
  // The direction is worked out from the current position, so the position has to be set first.
  camera.transform().LookAt(Engine::Vector3(0.0f));
  auto* view = camera.AddComponent<Engine::Camera>();
  view->backgroundColor = Color::Hex(0x3A6EA5);
}

// The buttons are only created and handed to the component here; no listener is attached. They are
// 170 high and 220 apart, which leaves 50 between them.
HypercasualTemplateExample& Gameplay(Engine::Scene& scene) {
  Engine::Canvas& canvas = Engine::UI::CreateCanvas(scene, "Template Canvas", TemplateUiOrder::GameplayCanvas);
  auto& gameplay =
      UiBuilder::Panel<HypercasualTemplateExample>(scene, "HypercasualTemplateExample", canvas.transform());
  Engine::Transform& content = ContentOf(gameplay);
  gameplay.addScoreButton =
      &Button(scene, "AddScoreButton", content, {Center, {640, 170}, {0, 220}}, P::Link, "TemplateAddScore", Action);
  gameplay.addProgressButton = &Button(scene, "AddProgressButton", content, {Center, {640, 170}, {0, 0}}, P::Play,
                                       "TemplateAddProgress", Action);
  gameplay.failButton =
      &Button(scene, "FailButton", content, {Center, {640, 170}, {0, -220}}, P::Warning, "TemplateFail", Action);
  return gameplay;
}

// The root and the track share one size, so the bar is resized in one place. LevelProgressBar sits
// on the same object as the slider.
LevelProgressBar& LevelProgress(Engine::Scene& scene, LevelPanel& level) {
  Engine::Transform& content = ContentOf(level);
  const Vector2 size{700, 44};
  Engine::RectTransform& root = Pinned(scene, "LevelProgressBar", content, {Top, size, {0, -300}});
  Box(scene, "Track", root.transform(), {Center, size, {0, 0}}, P::Quiet);
  Engine::RectTransform& fillArea = Stretched(scene, "FillArea", root.transform());
  // The slider stretches the fill from the start of its parent up to the value.
  auto* fill = Stretched(scene, "Fill", fillArea.transform()).gameObject().AddComponent<Engine::Image>();
  fill->color = P::Play;
  fill->raycastTarget = false;
  auto* slider = root.gameObject().AddComponent<Engine::Slider>();
  // The slider only displays progress: it cannot be dragged, and the fill ignores touches too.
  slider->interactable = false;
  slider->fillRect = fill->rectTransform();
  return *root.gameObject().AddComponent<LevelProgressBar>();
}

// The table's counters and offers have nothing to count or offer here.
void FitUiToTemplate(const UiSceneParts& ui) {
  if (ui.level) {
    // Objects are found by name, and a name that is not found is skipped silently. Renaming one of
    // them in the level UI would therefore leave its counter visible here.
    for (const char* name : {"Shots", "ItemsToWin", "Combo"})
      if (Engine::Transform* t = ContentOf(*ui.level).Find(name)) t->gameObject().SetActive(false);
  }
  if (RevivePanel* revive = ui.revive) {
    // A failed template level is revived for an advert or played again; there is no shot or health to give.
    if (revive->shotsButton) revive->shotsButton->gameObject().SetActive(false);
    // The parts are hidden, not destroyed, so the panel's pointers to them stay valid.
    if (revive->restartButton) revive->restartButton->gameObject().SetActive(false);
    if (revive->shotsText) revive->shotsText->SetActive(false);
    if (revive->reviveText) revive->reviveText->SetActive(false);
    if (revive->scoreText) revive->scoreText->SetActive(true);
  }
}
}  // namespace

void ComposeTemplateScene(Engine::Scene& scene, const GameSceneOptions& options) {
  AddUiSystems(scene);
  Engine::TweenSystem::Of(scene);
  // The options are captured by value because the scene keeps the composer after this function
  // returns. The systems above are added outside it, so running it again does not repeat those
  // calls.
  scene.SetComposer([options](Engine::Scene& s) {
    s.Batch([&] { AddCamera(s); });
    ComposeUi(s, options.ui);
    // Has to follow ComposeUi: before it the parts would be null, and the progress bar and the
    // hiding of counters would be skipped without a message.
    const UiSceneParts ui = FindUiSceneParts(s);
    s.Batch([&] {
      Gameplay(s);
      if (ui.level) LevelProgress(s, *ui.level);
      FitUiToTemplate(ui);
    });
    ComposeAds(s);
    ComposeEconomy(s);
    // Only the policy is passed on; the empty store option makes the rewards read their own
    // settings file. This call needs the economy composed above it.
    ComposeRewards(s, {options.ui.policy, std::nullopt});
    ComposeSettings(s);  // settings, sounds and vibrations, as in the game scene
    ComposeServicesAndScreen(s);
  });
  scene.Compose();
}

// Either pointer is null when its component is absent, as in a scene composed around the other
// gameplay, so check before use.
TemplateSceneParts FindTemplateSceneParts(const Engine::Scene& scene) {
  TemplateSceneParts parts;
  parts.gameplay = scene.FindObjectOfType<HypercasualTemplateExample>(true);
  parts.progress = scene.FindObjectOfType<LevelProgressBar>(true);
  return parts;
}
