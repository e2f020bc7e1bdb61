#pragma once
#include <memory>

#include "engine/core/GameObject.hpp"
#include "engine/render/Mesh.hpp"
#include "game/scene/dino/DinoSkins.hpp"

// A dinosaur of our own, built from procedural parts and facing the player (-z): a round body with a
// belly, legs and back spikes; a head with a snout, teeth, nostrils and a lower jaw hinged at the back
// that opens; two eyes; two arms; a tail. A skin adds its palette and features (spots, stripes, a
// crest of tall spikes, a party hat). The root of the model stands where its feet are.
//
// The parts are bound to a DinoRig on the object given as the rig's owner, for the clips to pose.
struct DinoMeshes {
  Engine::MeshPtr body, head, jaw, eye, arm, tail;
};

// The meshes of one skin; built once and shared by every model of that skin.
std::shared_ptr<const DinoMeshes> BuildDinoMeshes(const DinoSkin& skin);

// Adds the model below `root` ("Model" and its parts) and a DinoRig on `root` bound to them.
void BuildDinoModel(Engine::GameObject& root, const DinoMeshes& meshes);
