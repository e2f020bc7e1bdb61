#include "app/snackasaurus/window/PlayScene.hpp"

#include "game/scene/GameScene.hpp"
#include "game/services/localization/LocalizationManager.hpp"

namespace App {

PlayScene ComposePlayScene(Engine::Scene& scene, bool toWindow, Engine::AudioBackendKind audio, std::string& why,
                           SceneMode mode) {
  PlayScene play;
  Engine::Gl::GlGraphicsOptions options;
  options.toWindow = toWindow;
  play.graphics = Engine::Gl::GlGraphics::Install(scene, options, why);
  if (!play.graphics) return play;
  play.audio = &scene.AddSystem<Engine::AudioSystem>(audio);
  ComposeScene(scene, mode);
  return play;
}

PlayScene ComposePlaySceneBeforeContext(Engine::Scene& scene, bool toWindow, Engine::AudioBackendKind audio,
                                        std::string& why, SceneMode mode) {
  PlayScene play;
  Engine::Gl::GlGraphicsOptions options;
  options.toWindow = toWindow;
  play.graphics = Engine::Gl::GlGraphics::Prepare(scene, options, why);
  if (!play.graphics) return play;
  play.audio = &scene.AddSystem<Engine::AudioSystem>(audio);
  ComposeScene(scene, mode);
  return play;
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
