#pragma once
#include "engine/render/Mesh.hpp"
#include "engine/render/ParticleSystem.hpp"

// The aim marker shown under the held item (ItemDrag's marker): a ring around the item and a dashed
// line with arrow heads straight ahead (+z), the way the item will fly, fading with distance. White,
// for the renderer's colour to tint; it floats just above the table so it never flickers into it.
Engine::MeshPtr AimMarkerMesh();

// The burst where two items merge: coloured crumbs that fly up and settle quickly.
void StyleMergeBurst(Engine::ParticleSystem& burst);
// The confetti of a won level: many bright flakes that tumble down over the table.
void StyleConfetti(Engine::ParticleSystem& confetti);
