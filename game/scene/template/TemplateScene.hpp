#pragma once
#include "engine/core/Scene.hpp"
#include "game/scene/GameScene.hpp"

class HypercasualTemplateExample;
class LevelProgressBar;

// The template gameplay as a scene of its own: the level-flow UI, the adverts, the economy, the
// rewards, the settings, the services and the screen fitting as in the game, the three-button
// stand-in gameplay with a level progress bar on the level panel, and a plain camera in place of
// the table. It holds no level manager and no table: both answer a level start, so a
// scene with either beside the template would start every level twice. The table options are not
// used.
void ComposeTemplateScene(Engine::Scene& scene, const GameSceneOptions& options = {});

// The template's own parts, found again (null when absent).
struct TemplateSceneParts {
  HypercasualTemplateExample* gameplay = nullptr;
  LevelProgressBar* progress = nullptr;
};
TemplateSceneParts FindTemplateSceneParts(const Engine::Scene& scene);

namespace TemplateUiOrder {
inline constexpr int GameplayCanvas = -1;  // below the level-flow panels, which cover it when they show
}
