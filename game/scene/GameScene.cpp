#include "game/scene/GameScene.hpp"

#include "engine/tween/TweenSystem.hpp"
#include "game/scene/ads/AdsComposition.hpp"
#include "game/scene/dino/DinoScene.hpp"
#include "game/scene/economy/EconomyScene.hpp"
#include "game/scene/rewards/RewardsComposition.hpp"
#include "game/scene/services/ServicesComposition.hpp"
#include "game/scene/settings/SettingsComposition.hpp"

void AddGameSystems(Engine::Scene& scene) {
  AddTableSceneSystems(scene);
  AddUiSystems(scene);
  Engine::TweenSystem::Of(scene);
}

void ComposeGameScene(Engine::Scene& scene, const GameSceneOptions& options) {
  AddGameSystems(scene);
  scene.SetComposer([options](Engine::Scene& s) {
    ComposeTableScene(s, options.table);
    ComposeUi(s, options.ui);
    ComposeDinoUi(s, FindUiSceneParts(s).level);
    ComposeAds(s);
    ComposeEconomy(s);
    ComposeRewards(s, {options.ui.policy, std::nullopt});
    ComposeSettings(s);
    ComposeServicesAndScreen(s);
  });
  scene.Compose();
}
