#pragma once
#include "engine/core/Scene.hpp"

class LevelPanel;
class DinoSpawner;
class HelpCloud;
class Health;
class TapIcon;

// The dinosaur's side of the play field: registers the dinosaur templates ("Dino/Dino-01" …) and adds
// the DinoSpawner that puts the chosen one behind the table. The model carries the mouth trigger, so
// the table scene holds none of its own. Part of the table scene's composition.
DinoSpawner& ComposeDino(Engine::Scene& scene);

// The dinosaur's interface, composed after the level-flow UI: the hint cloud on a canvas drawn below
// the panels (its icons given to the spawner), the health bar inside the level panel's content (so it
// drains only while a level is played; none without a level panel), and the touch marker on a canvas
// above everything, active only when the controller's isTapUi is set.
struct DinoUiParts {
  HelpCloud* cloud = nullptr;
  Health* health = nullptr;
  TapIcon* tapIcon = nullptr;
};
DinoUiParts ComposeDinoUi(Engine::Scene& scene, LevelPanel* levelPanel);

namespace DinoUiOrder {
inline constexpr int HintCanvas = -1;   // below the level-flow canvas (order 0)
inline constexpr int TapCanvas = 100;   // above every panel
inline constexpr int GuideCanvas = 90;  // the first-play hand: over the HUD, under the touch marker
}  // namespace DinoUiOrder
