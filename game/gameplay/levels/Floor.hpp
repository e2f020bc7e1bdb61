#pragma once
#include <optional>
#include <vector>

#include "game/gameplay/items/ItemType.hpp"

// One layer of a level's start items. Entry i goes to position i of the level's layout; an empty
// entry leaves that position free in this layer. Entries are kinds: the spawner builds each from
// its template of that kind.
struct Floor {
  std::vector<std::optional<ItemType>> floor;
};
