#include "engine/core/GameObject.hpp"
#include "game/scene/ui/UiBuilder.hpp"
#include "game/scene/ui/UiPalette.hpp"
#include "game/scene/ui/UiSections.hpp"
#include "game/ui/Counter.hpp"
#include "game/screens/home/HomePanel.hpp"
#include "game/screens/level/BackToHomeButton.hpp"
#include "game/screens/level/LevelIndexDisplay.hpp"
#include "game/screens/level/LevelPanel.hpp"
#include "game/screens/score/ComboMultiplierCounter.hpp"
#include "game/screens/score/ScoreCounter.hpp"
#include "game/screens/score/ScoreFeedbackMessage.hpp"
#include "game/screens/shots/ItemsToWinCounter.hpp"
#include "game/screens/shots/ShotsCounter.hpp"
#include "game/screens/shots/ShotsLeft.hpp"

using namespace UiBuilder;
namespace P = UiPalette;

namespace UiSections {

// The HUD sits over the table: only the back button takes touches, so presses anywhere else reach
// the item at the front.
LevelPanel& LevelHud(Engine::Scene& scene, Engine::Transform& canvas) {
  auto& panel = UiBuilder::Panel<LevelPanel>(scene, "LevelPanel", canvas);
  Engine::Transform& content = ContentOf(panel);

  Engine::Button& back = Button(scene, "BackButton", content, {TopLeft, {200, 110}, {130, -100}}, P::Quiet, "Back",
                                {44.0f, P::Light, true});
  back.gameObject().AddComponent<BackToHomeButton>();
  panel.backButton = &back;

  Outlined(Label(scene, "LevelNumber", content, {Top, {460, 90}, {0, -100}}, "LevelIndex", {60.0f, P::Light, true}, false))
      .gameObject()
      .AddComponent<LevelIndexDisplay>();
  Outlined(Label(scene, "Score", content, {Top, {600, 80}, {0, -190}}, "Score", {52.0f, P::Light, true}, false))
      .gameObject()
      .AddComponent<ScoreCounter>();

  Engine::RectTransform& combo = Pinned(scene, "Combo", content, {Top, {320, 130}, {0, -310}});
  combo.gameObject().AddComponent<ComboMultiplierCounter>();
  Outlined(Label(scene, "Value", combo.transform(), {Center, {320, 130}, {0, 0}}, "Combo", {90.0f, P::Pop, true}, false))
      .gameObject()
      .AddComponent<Counter>();

  Engine::RectTransform& shots = Pinned(scene, "Shots", content, {TopRight, {320, 80}, {-190, -100}});
  shots.gameObject().AddComponent<ShotsCounter>();
  Outlined(Label(scene, "Value", shots.transform(), {Center, {320, 80}, {0, 0}}, "ShotsCount", {48.0f, P::Light, true}, false))
      .gameObject()
      .AddComponent<Counter>();

  Engine::RectTransform& goal = Pinned(scene, "ItemsToWin", content, {TopRight, {320, 80}, {-190, -190}});
  goal.gameObject().AddComponent<ItemsToWinCounter>();
  Outlined(Label(scene, "Value", goal.transform(), {Center, {320, 80}, {0, 0}}, "ItemsToWin", {48.0f, P::Light, true}, false));
  return panel;
}

ShotsLeft& ShotsMessage(Engine::Scene& scene, Engine::Transform& canvas) {
  auto& panel = UiBuilder::Panel<ShotsLeft>(scene, "ShotsLeft", canvas);
  panel.shotsLeftText =
      &Outlined(Label(scene, "Message", ContentOf(panel), {Center, {1000, 160}, {0, -40}}, "", {96.0f, P::Warning, true}, false));
  return panel;
}

ScoreFeedbackMessage& ScorePopups(Engine::Scene& scene, Engine::Transform& canvas) {
  Engine::RectTransform& area = Stretched(scene, "ScorePopups", canvas);
  auto* popups = area.gameObject().AddComponent<ScoreFeedbackMessage>();
  Outlined(Label(scene, "Template", area.transform(), {Center, {400, 110}, {0, 0}}, "+0", {72.0f, P::Pop, true}, false));
  return *popups;
}

HomePanel& Home(Engine::Scene& scene, Engine::Transform& canvas) {
  auto& home = UiBuilder::Panel<HomePanel>(scene, "HomePanel", canvas);
  Engine::Transform& content = ContentOf(home);
  Label(scene, "Title", content, {Top, {1000, 160}, {0, -170}}, "GameTitle", {120.0f, P::Light, true}, true);
  Label(scene, "LevelNumber", content, {Top, {700, 100}, {0, -300}}, "LevelIndex", {70.0f, P::Light, true}, false)
      .gameObject()
      .AddComponent<LevelIndexDisplay>();

  Engine::Button& play = Button(scene, "PlayButton", content, {Bottom, {600, 190}, {0, 440}}, P::Play, "Play",
                                {92.0f, P::Light, true});
  play.onClick.AddListener(&home, &HomePanel::OnPlayButtonClicked);
  home.playButton = &play;

  Engine::Button& collection = Button(scene, "CollectionButton", content, {Bottom, {480, 130}, {0, 230}}, P::Quiet,
                                      "Collection", {56.0f, P::Light, true});
  home.collectionButton = &collection;
  return home;
}

}  // namespace UiSections
