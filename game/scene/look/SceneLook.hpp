#pragma once
#include "engine/core/Scene.hpp"

// Gives the composed table scene its looks: the table, room and wall (DressTable), the sun's strength,
// the aim marker's mesh and the styles of the merge burst and the confetti. Finds the table
// composition's objects by name ("Light", "Aim", "Explosion", "Confetti"); leaves alone what it does
// not find. Call it at the end of
// the table composition so a reload dresses the scene again.
void DressScene(Engine::Scene& scene);
