#pragma once
#include <memory>
#include <string>

#include "engine/audio/AudioSystem.hpp"
#include "engine/core/Scene.hpp"
#include "engine/gl/GlGraphics.hpp"
#include "game/scene/template/SceneMode.hpp"

namespace App {

// The game as a player meets it, in a window or in a screenshot: drawn with OpenGL ES on the
// current context, heard through an audio system, the whole game scene composed.
struct PlayScene {
  std::unique_ptr<Engine::Gl::GlGraphics> graphics;  // keep it alive as long as the scene draws
  Engine::AudioSystem* audio = nullptr;
};

// Sets up drawing first (the UI lays out its text with the font it is drawn with), then sound, then
// composes the game (or the template gameplay's scene). Null graphics, with the reason, when drawing
// cannot be set up.
PlayScene ComposePlayScene(Engine::Scene& scene, bool toWindow, Engine::AudioBackendKind audio, std::string& why,
                           SceneMode mode = SceneMode::Game);
// The same before there is a drawing context (a page builds its scene while the browser still sets
// up its drawing): the graphics come without their renderer, which graphics->AttachRenderer adds
// once a context is current. Nothing is drawn or photographed until then.
PlayScene ComposePlaySceneBeforeContext(Engine::Scene& scene, bool toWindow, Engine::AudioBackendKind audio,
                                        std::string& why, SceneMode mode = SceneMode::Game);

// Makes the named language current ("English", "Russian", ...); false, changing nothing, when the
// game has no texts in it.
bool UseLanguage(const std::string& name);

}  // namespace App
