#include "app/snackasaurus/sim/SimContent.hpp"

#include "game/gameplay/controller/FeedbackPlacementData.hpp"
#include "game/gameplay/levels/LevelLoader.hpp"
#include "game/presentation/audio/SoundBank.hpp"

namespace Sim {

SimContent SimContent::Load() {
  SimContent content;
  content.levels = LevelLoader::LoadLevelList();
  content.feedback = FeedbackPlacementData::Load();
  content.sounds = std::make_shared<const SoundBank>();
  content.policy = PolicySettings::Load();
  return content;
}

TableSceneOptions SimContent::SceneOptions() const {
  TableSceneOptions options;
  options.customLevels = levels;
  options.feedback = feedback;
  std::shared_ptr<const SoundBank> bank = sounds;
  options.findClip = [bank](const std::string& name) { return bank ? bank->Find(name) : Engine::AudioClipPtr(); };
  return options;
}

GameSceneOptions SimContent::GameOptions() const {
  GameSceneOptions options;
  options.table = SceneOptions();
  options.ui.policy = policy;
  return options;
}

}  // namespace Sim
