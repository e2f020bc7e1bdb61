#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.hpp"
#include "engine/core/Scene.hpp"
#include "engine/math/Math.hpp"

class CustomLevel;
class FeedbackPlacementData;
class Game;
class FeedbackEventManager;
class ItemsSpawner;
class ItemMoving;
class ItemDrag;
class LevelsManager;
class TouchInputManager;

// The play field as a game editor would hold it. World axes: x across the table, y up, z away
// from the player towards the dinosaur. The floor and the table top are flush at y = 0.
namespace TableLayout {
inline constexpr float HalfWidth = 2.2f;    // the floor and the table span x = -2.2 .. 2.2; beyond, items fall
inline constexpr float FloorNearZ = -1.5f;  // the floor in front of the player, tagged "Floor"
inline constexpr float TableNearZ = 2.5f;   // where the table top begins
inline constexpr float TableFarZ = 9.6f;    // its far edge, towards the dinosaur
inline constexpr float Thickness = 0.5f;
inline constexpr float GroundTopY = -3.0f;  // the room's floor ("Ground") below the table
// Friction of the floor's and the table's tops. With the items' own (ItemFriction) it is what stops
// a launched item: every kind sent down an empty table comes to rest before the far edge.
inline constexpr float Friction = 0.8f;
}  // namespace TableLayout

// What the composition may take from outside; every default is the game's own content.
struct TableSceneOptions {
  // When set, every level is this one (tests, level tools).
  std::shared_ptr<CustomLevel> testLevel;
  // The level list; when empty and there is no test level, data/levels is loaded.
  std::vector<std::shared_ptr<CustomLevel>> customLevels;
  // The feedback table; when null, data/feedback is loaded.
  std::shared_ptr<const FeedbackPlacementData> feedback;
  // Finds a feedback sound by its name in the table; when empty, the game's generated sound bank is used.
  std::function<Engine::AudioClipPtr(const std::string& name)> findClip;
};

// The scene's engine systems the table needs (physics, input), added when missing.
void AddTableSceneSystems(Engine::Scene& scene);

// Fills the scene: camera, floor, table, ground, the far-edge trigger, the dinosaur's spawner (the
// model brings the mouth trigger), the aim marker, the effects and the game's components, wired together.
void ComposeTableScene(Engine::Scene& scene, const TableSceneOptions& options = {});

// The composed scene's main components, found again (null when absent).
struct TableSceneParts {
  Game* game = nullptr;
  FeedbackEventManager* feedback = nullptr;
  ItemsSpawner* spawner = nullptr;
  ItemMoving* itemMoving = nullptr;
  ItemDrag* drag = nullptr;
  LevelsManager* levels = nullptr;
  TouchInputManager* touchInput = nullptr;
};
TableSceneParts FindTableSceneParts(const Engine::Scene& scene);
