#pragma once
#include <memory>
#include <vector>

#include "game/scene/GameScene.hpp"

class CustomLevel;
class FeedbackPlacementData;
class SoundBank;

namespace Sim {

// The game's content, read once for all runs: every run plays the same levels, feedback table,
// sounds and settings, so loading and generating them per run would only cost time.
struct SimContent {
  std::vector<std::shared_ptr<CustomLevel>> levels;
  std::shared_ptr<const FeedbackPlacementData> feedback;
  std::shared_ptr<const SoundBank> sounds;
  PolicySettings policy;

  // From the data folder (data/levels, data/feedback, data/settings); throws what the loaders throw.
  static SimContent Load();
  // The table scene's options for this content.
  TableSceneOptions SceneOptions() const;
  // The whole game's.
  GameSceneOptions GameOptions() const;
};

}  // namespace Sim
