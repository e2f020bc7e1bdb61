#pragma once
#include "engine/core/Scene.hpp"
#include "engine/render/Mesh.hpp"

// The room around the play field: the table's wooden top of planks with a raised rim along its
// sides and the player's edge, its legs, the room's floor and the kitchen wall behind the dinosaur.
// Only looks: the table's colliders stay as the table composition made them, so the rim has no body
// (it stands outside the surface the items play on).
//
// The wood of the top. The stretch in front, where the next item waits, is cut from the same boards
// as the table beyond, so the two read as one top: a change of shade where they meet looks like a
// seam in the lighting.
namespace TableWood {
inline constexpr Engine::Color Top = Engine::Color::Hex(0x9C6434);
}  // namespace TableWood

// Call it after the table composition: it gives the objects "Table", "Floor" and "Ground" their
// meshes, adds the rim, legs and wall as objects of their own, and sets the camera's background to
// the wall's colour.
void DressTable(Engine::Scene& scene);

// The wooden top as seen from above: planks running away from the player across a box of this
// size, centred on the origin, its top face at y = size.y / 2.
Engine::MeshPtr PlankTopMesh(const Engine::Vector3& size, Engine::Color wood, const char* name);
