#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Scene.hpp"
#include "game/scene/GameScene.hpp"

// Which gameplay a scene is composed around: the dinosaur's table (the game) or the template's
// three buttons. Named on the command line and in the page's address.
enum class SceneMode { Game, Template };

// "game" or "template"; nothing for any other name.
std::optional<SceneMode> SceneModeNamed(std::string_view name);
std::string NameOf(SceneMode mode);

// ComposeGameScene or ComposeTemplateScene.
void ComposeScene(Engine::Scene& scene, SceneMode mode, const GameSceneOptions& options = {});
