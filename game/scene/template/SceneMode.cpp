/*
 * Turns a scene's name into a mode and back and passes a mode to its composer; names must match
 * exactly, so "Game" with a capital gives nothing.
 */
#include "game/scene/template/SceneMode.hpp"

#include "game/scene/template/TemplateScene.hpp"

std::optional<SceneMode> SceneModeNamed(std::string_view name) {
  if (name == "game") return SceneMode::Game;
  if (name == "template") return SceneMode::Template;
  return std::nullopt;
}

std::string NameOf(SceneMode mode) { return mode == SceneMode::Template ? "template" : "game"; }

void ComposeScene(Engine::Scene& scene, SceneMode mode, const GameSceneOptions& options) {
  if (mode == SceneMode::Template)
    ComposeTemplateScene(scene, options);
  else
    ComposeGameScene(scene, options);
}
