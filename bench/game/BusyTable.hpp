#pragma once
// The busy moment the frame benchmark measures: a full threeInRow_12max table with two floors of
// start items, the level running, and a launched cookie sliding towards the first row.
#include <memory>

#include "app/snackasaurus/sim/SimContent.hpp"
#include "engine/core/Scene.hpp"

namespace Bench {

struct BusyTable {
  std::unique_ptr<Engine::Scene> scene;
  TableSceneParts parts;
  int itemsInPlay = 0;
};

enum class BusyScene {
  WholeGame,  // table, dinosaur and the level flow UI: what the game runs
  TableOnly,  // the table's composition alone: the gameplay without UI and dinosaur
};

// Builds the scene headless in a fresh in-memory save with a fixed seed and steps it, one physics
// step per frame, up to the busy moment. The same content gives the same table every time.
BusyTable MakeBusyTable(const Sim::SimContent& content, BusyScene kind = BusyScene::WholeGame);
// Frees the scene and its save.
void ClearBusyTable(BusyTable& table);

// The frame time that runs exactly one physics step.
inline constexpr float StepFrame = 0.02f;

}  // namespace Bench
