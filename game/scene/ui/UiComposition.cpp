#include "game/scene/ui/UiComposition.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/tween/TweenSystem.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/UIEventSystem.hpp"
#include "engine/ui/UIObjects.hpp"
#include "game/gameplay/controller/FeedbackEventManager.hpp"
#include "game/meta/policy/PolicyPanel.hpp"
#include "game/presentation/feedback/FeedbackMessage.hpp"
#include "game/scene/ui/UiSections.hpp"
#include "game/screens/home/HomePanel.hpp"
#include "game/screens/level/LevelPanel.hpp"
#include "game/screens/level/TablePause.hpp"
#include "game/screens/revive/RevivePanel.hpp"
#include "game/screens/score/ScoreFeedbackMessage.hpp"
#include "game/screens/shots/ShotsLeft.hpp"
#include "game/screens/summary/LevelSummaryPanel.hpp"
#include "game/screens/summary/LevelTransitionPanel.hpp"

void AddUiSystems(Engine::Scene& scene) {
  if (!scene.GetSystem<Engine::InputSystem>()) scene.AddSystem<Engine::InputSystem>();
  if (!scene.GetSystem<Engine::UIEventSystem>()) scene.AddSystem<Engine::UIEventSystem>(scene);
  Engine::TweenSystem::Of(scene);
}

void ComposeUi(Engine::Scene& scene, const UiSceneOptions& options) {
  const PolicySettings policy = options.policy ? *options.policy : PolicySettings::Load();
  scene.Batch([&] {
    Engine::Canvas& canvas = Engine::UI::CreateCanvas(scene, "UI Canvas");
    Engine::Transform& root = canvas.transform();
    // Later siblings are drawn above and hit first.
    UiSections::LevelHud(scene, root);
    UiSections::ShotsMessage(scene, root);
    UiSections::ScorePopups(scene, root);
    FeedbackMessage& praise = UiSections::PraisePopups(scene, root);
    if (auto* feedback = scene.FindObjectOfType<FeedbackEventManager>()) {
      Engine::Ref<FeedbackMessage> popups = &praise;
      feedback->messagePopup = [popups](const std::string& key, const Engine::Vector3& worldPosition) {
        if (popups) popups->Show(key, worldPosition);
      };
    }
    UiSections::Home(scene, root);
    UiSections::Revive(scene, root);
    UiSections::Summary(scene, root);
    UiSections::Transition(scene, root);
    UiSections::Policy(scene, root, policy);

    scene.CreateObject("Level Flow").AddComponent<TablePause>();
  });
}

UiSceneParts FindUiSceneParts(const Engine::Scene& scene) {
  UiSceneParts parts;
  parts.canvas = scene.FindObjectOfType<Engine::Canvas>(true);
  parts.home = scene.FindObjectOfType<HomePanel>(true);
  parts.level = scene.FindObjectOfType<LevelPanel>(true);
  parts.summary = scene.FindObjectOfType<LevelSummaryPanel>(true);
  parts.transition = scene.FindObjectOfType<LevelTransitionPanel>(true);
  parts.revive = scene.FindObjectOfType<RevivePanel>(true);
  parts.policy = scene.FindObjectOfType<PolicyPanel>(true);
  parts.shotsLeft = scene.FindObjectOfType<ShotsLeft>(true);
  parts.scorePopups = scene.FindObjectOfType<ScoreFeedbackMessage>(true);
  for (FeedbackMessage* popups : scene.FindObjectsOfType<FeedbackMessage>(true))
    if (!dynamic_cast<ScoreFeedbackMessage*>(popups)) parts.praisePopups = popups;
  parts.pause = scene.FindObjectOfType<TablePause>(true);
  return parts;
}
