#pragma once
#include <map>
#include <vector>

#include "engine/math/Math.hpp"
#include "game/gameplay/spawner/SpawnTemplate.hpp"

// The table positions of every start layout, in list order (entry i of a floor takes position i).
// Every position has y = 1; the spawner replaces y by the height of the layer it places.
std::vector<Engine::Vector3> SpawnLayoutPositions(SpawnTemplate layout);

// Every layout with its positions.
std::map<SpawnTemplate, std::vector<Engine::Vector3>> AllSpawnLayouts();
