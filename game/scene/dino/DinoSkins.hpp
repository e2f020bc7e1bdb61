#pragma once
#include <string>
#include <vector>

#include "engine/math/Math.hpp"

// The dinosaur skins: each a palette and a set of features on the one procedural model. A skin's id
// is its template's name: the template of id "Dino-04" is at "Dino/Dino-04" ("default" shows Dino-01).
struct DinoSkin {
  std::string id;
  Engine::Color body;    // skin
  Engine::Color belly;   // belly and snout underside
  Engine::Color spikes;  // back spikes and claws
  Engine::Color accent;  // spots, stripes, crest, hat
  bool spots = false;
  bool stripes = false;
  bool crest = false;
  bool hat = false;
  // Features only the reward skins wear.
  bool horns = false;   // two brow horns and a nose horn
  bool frill = false;   // a fan of plates round the back of the head
  bool plates = false;  // tall plates down the back instead of spikes
};

// Dino-01 … Dino-12, no two alike in palette or in features: Dino-01 … Dino-09 are sold in the shop,
// Dino-10 … Dino-12 (horns, frill, plates) are rewards.
const std::vector<DinoSkin>& DinoSkins();
