#include "engine/core/GameObject.hpp"
#include "game/presentation/feedback/FeedbackMessage.hpp"
#include "game/scene/ui/UiBuilder.hpp"
#include "game/scene/ui/UiPalette.hpp"
#include "game/scene/ui/UiSections.hpp"
#include "game/screens/home/HomePanel.hpp"
#include "game/screens/level/BackToHomeButton.hpp"
#include "game/screens/level/LevelIndexDisplay.hpp"
#include "game/screens/level/LevelPanel.hpp"
#include "game/screens/level/SeeThroughLabels.hpp"
#include "game/screens/score/ComboMultiplierCounter.hpp"
#include "game/screens/score/ScoreCounter.hpp"
#include "game/screens/score/ScoreFeedbackMessage.hpp"
#include "game/screens/shots/ItemsToWinCounter.hpp"
#include "game/screens/shots/ShotsCounter.hpp"
#include "game/screens/shots/ShotsLeft.hpp"
#include "game/ui/Counter.hpp"
#include "game/ui/FitText.hpp"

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

  // Two rows under the top edge, each laid out from what its labels measure in the current language:
  // the back button, the level number and the shots on the first; the health bar (added with the
  // dinosaur's interface), the score and the goal count on the second. The counters on the right
  // hug the edge; the centre labels stay centred while they clear their neighbours.
  Engine::Text& levelNumber = Outlined(
      Label(scene, "LevelNumber", content, {Top, {560, 90}, {0, -100}}, "LevelIndex", {60.0f, P::Light, true}, false));
  levelNumber.gameObject().AddComponent<LevelIndexDisplay>();
  Engine::Text& score =
      Outlined(Label(scene, "Score", content, {Top, {700, 80}, {0, -190}}, "Score", {52.0f, P::Light, true}, false));
  score.gameObject().AddComponent<ScoreCounter>();

  Engine::RectTransform& combo = Pinned(scene, "Combo", content, {Top, {320, 130}, {0, -310}});
  combo.gameObject().AddComponent<ComboMultiplierCounter>();
  Outlined(
      Label(scene, "Value", combo.transform(), {Center, {320, 130}, {0, 0}}, "Combo", {90.0f, P::Pop, true}, false))
      .gameObject()
      .AddComponent<Counter>();

  auto rightCounter = [&](const char* name, float y, const char* key) -> Engine::Text& {
    Engine::RectTransform& holder = Pinned(scene, name, content, {TopRight, {360, 80}, {-210, y}});
    Engine::Text& value = Outlined(
        Label(scene, "Value", holder.transform(), {Center, {360, 80}, {0, 0}}, key, {48.0f, P::Light, true}, false));
    value.alignment = Engine::TextAlignment::MiddleRight;
    value.wrap = false;
    value.gameObject().AddComponent<FitText>()->minShare = 0.6f;
    return value;
  };
  Engine::Text& shotsValue = rightCounter("Shots", -100.0f, "ShotsCount");
  shotsValue.gameObject().AddComponent<Counter>();
  shotsValue.transform().Parent()->gameObject().AddComponent<ShotsCounter>();
  Engine::Text& goalValue = rightCounter("ItemsToWin", -190.0f, "ItemsToWin");
  goalValue.transform().Parent()->gameObject().AddComponent<ItemsToWinCounter>();

  levelNumber.wrap = false;
  score.wrap = false;
  auto* top = levelNumber.gameObject().AddComponent<HudRowLayout>();
  top->centre = &levelNumber;
  top->left.emplace_back(back.gameObject().GetComponent<Engine::RectTransform>());
  top->right.emplace_back(shotsValue.gameObject().GetComponent<Engine::RectTransform>());
  auto* second = score.gameObject().AddComponent<HudRowLayout>();
  second->centre = &score;
  second->right.emplace_back(goalValue.gameObject().GetComponent<Engine::RectTransform>());

  // Foods kicked or thrown high pass behind the level number and the score: those give way.
  auto* seeThrough = content.gameObject().AddComponent<SeeThroughLabels>();
  for (Engine::Text* label : {&levelNumber, &score}) {
    auto* group = label->gameObject().AddComponent<Engine::CanvasGroup>();
    group->blocksRaycasts = false;
    seeThrough->labels.emplace_back(group);
  }
  return panel;
}

ShotsLeft& ShotsMessage(Engine::Scene& scene, Engine::Transform& canvas) {
  auto& panel = UiBuilder::Panel<ShotsLeft>(scene, "ShotsLeft", canvas);
  panel.shotsLeftText = &Outlined(
      Label(scene, "Message", ContentOf(panel), {Center, {1000, 160}, {0, -40}}, "", {96.0f, P::Warning, true}, false));
  return panel;
}

ScoreFeedbackMessage& ScorePopups(Engine::Scene& scene, Engine::Transform& canvas) {
  Engine::RectTransform& area = Stretched(scene, "ScorePopups", canvas);
  auto* popups = area.gameObject().AddComponent<ScoreFeedbackMessage>();
  Outlined(
      Label(scene, "Template", area.transform(), {Center, {400, 110}, {0, 0}}, "+0", {72.0f, P::Pop, true}, false));
  return *popups;
}

FeedbackMessage& PraisePopups(Engine::Scene& scene, Engine::Transform& canvas) {
  Engine::RectTransform& area = Stretched(scene, "PraisePopups", canvas);
  // The whole area sits higher than the score pop-ups', so a praise and the points of the same merge
  // rise together, one above the other.
  area.SetAnchoredPosition(Vector2(0.0f, 120.0f));
  auto* popups = area.gameObject().AddComponent<FeedbackMessage>();
  Outlined(Label(scene, "Template", area.transform(), {Center, {800, 110}, {0, 0}}, "", {80.0f, P::Light, true}, false))
      .wrap = false;
  return *popups;
}

HomePanel& Home(Engine::Scene& scene, Engine::Transform& canvas) {
  auto& home = UiBuilder::Panel<HomePanel>(scene, "HomePanel", canvas);
  Engine::Transform& content = ContentOf(home);
  Fitted(Label(scene, "Title", content, {Top, {1000, 160}, {0, -170}}, "GameTitle", {120.0f, P::Light, true}, true));
  Label(scene, "LevelNumber", content, {Top, {700, 100}, {0, -300}}, "LevelIndex", {70.0f, P::Light, true}, false)
      .gameObject()
      .AddComponent<LevelIndexDisplay>();

  Engine::Button& play =
      Button(scene, "PlayButton", content, {Bottom, {600, 190}, {0, 440}}, P::Play, "Play", {92.0f, P::Light, true});
  play.onClick.AddListener(&home, &HomePanel::OnPlayButtonClicked);
  home.playButton = &play;

  Engine::Button& collection = Button(scene, "CollectionButton", content, {Bottom, {480, 130}, {0, 230}}, P::Quiet,
                                      "Collection", {56.0f, P::Light, true});
  home.collectionButton = &collection;
  return home;
}

}  // namespace UiSections
