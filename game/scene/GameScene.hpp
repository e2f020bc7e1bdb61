#pragma once
#include "engine/core/Scene.hpp"
#include "game/scene/TableScene.hpp"
#include "game/scene/ui/UiComposition.hpp"

// The whole game as one scene: the table, the level flow UI and the dinosaur, with the engine
// systems they need. The window, the screenshot tool, the auto-player and the end-to-end tests all
// start from here, so they play the same game.
struct GameSceneOptions {
  TableSceneOptions table;
  UiSceneOptions ui;
};

// Physics, input, the UI event system and tweens, in the order the frame needs them. Rendering and
// sound are the caller's: they differ between the window, screenshots and headless runs.
void AddGameSystems(Engine::Scene& scene);

// Composes everything; also installs itself as the scene's composer so a reload builds it again.
void ComposeGameScene(Engine::Scene& scene, const GameSceneOptions& options = {});
