#include "app/snackasaurus/window/PlayScene.hpp"

#include "game/scene/GameScene.hpp"
#include "game/services/localization/LocalizationManager.hpp"

namespace App {

namespace {

// The scene with its graphics, sound and game; `attachRenderer` false leaves the renderer for
// AttachRenderer once a drawing context exists.
PlayScene Compose(Engine::Scene& scene, bool toWindow, Engine::AudioBackendKind audio, std::string& why, SceneMode mode,
                  bool attachRenderer) {
  PlayScene play;
  Engine::Gl::GlGraphicsOptions options;
  options.toWindow = toWindow;
  play.graphics = attachRenderer ? Engine::Gl::GlGraphics::Install(scene, options, why)
                                 : Engine::Gl::GlGraphics::Prepare(scene, options, why);
  if (!play.graphics) return play;
  play.audio = &scene.AddSystem<Engine::AudioSystem>(audio);
  ComposeScene(scene, mode);
  return play;
}

}  // namespace

PlayScene ComposePlayScene(Engine::Scene& scene, bool toWindow, Engine::AudioBackendKind audio, std::string& why,
                           SceneMode mode) {
  return Compose(scene, toWindow, audio, why, mode, true);
}

PlayScene ComposePlaySceneBeforeContext(Engine::Scene& scene, bool toWindow, Engine::AudioBackendKind audio,
                                        std::string& why, SceneMode mode) {
  return Compose(scene, toWindow, audio, why, mode, false);
}

bool UseLanguage(const std::string& name) {
  const std::vector<std::string> languages = LocalizationManager::GetSupportedLanguages();
  for (std::size_t i = 0; i < languages.size(); ++i)
    if (languages[i] == name) {
      LocalizationManager::SetLanguage(static_cast<int>(i));
      return true;
    }
  return false;
}

}  // namespace App
