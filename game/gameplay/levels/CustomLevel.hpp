#pragma once
#include <string>
#include <vector>

#include "engine/resources/Asset.hpp"
#include "game/gameplay/items/ItemType.hpp"
#include "game/gameplay/levels/Floor.hpp"
#include "game/gameplay/levels/GameType.hpp"
#include "game/gameplay/levels/SpawnType.hpp"
#include "game/gameplay/spawner/SpawnTemplate.hpp"

// A level definition: its rules, its start items layer by layer, and how next items are chosen.
// Definitions are content (data/levels/*.json, see LevelLoader.hpp); the defaults are those of a new,
// empty definition. Items are named by kind; the spawner builds them from its template of that kind.
class CustomLevel : public Engine::Asset {
 public:
  // Rules of the level; the controller plays it as WihtShots whenever numberOfShots is not -1.
  GameType gameType = GameType::Classic;
  // Kick rule for the items made by merges.
  SpawnType spawnType = SpawnType::RandomSpawn;
  // -1: unlimited launches; otherwise the number of launches the player has.
  int numberOfShots = -1;
  // How many items of the target kind must be made to win.
  int numberItemsToWin = 1;
  // The target kind: a merge that makes it creates a win item instead of an ordinary one.
  ItemType itemToWin = ItemType::Pie;
  // The table layout whose positions the start items take.
  SpawnTemplate spawnTemplate = SpawnTemplate::twoInRow_6max;
  // Shuffle the layout's positions before the start items are placed.
  bool isRandomSpawn = false;
  // Run the periodic bonus drop of random items onto the table.
  bool spawnEvent = false;
  // The start items, one Floor per layer, bottom layer first.
  std::vector<Floor> StartItemsFloors;
  // Lowest kind a random next item may have.
  ItemType minimumStartItem = ItemType::Cookie;
  // Highest kind a random next item may have at level start (merges raise it during the level).
  ItemType maximumStartItem = ItemType::Muffin;
  // Scripted next items, handed out in this order before random ones.
  std::vector<ItemType> orderSpamItems;
  // Kinds a random next item must never have.
  std::vector<ItemType> excludeFromSpawn;

  // Where the definition came from ("levels/007.json"), for messages and tools; empty when made in code.
  std::string name;
};
