#pragma once
#include <nlohmann/json_fwd.hpp>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/gameplay/levels/CustomLevel.hpp"

// Level definitions on disk: one JSON file per definition in data/levels/, named by its place in the
// list (001.json is the first level, then 002.json, ... without gaps). A file holds every field of
// CustomLevel under its own name, and nothing else:
//
//   { "gameType": "WihtShots", "spawnType": "ManagedSpawn", "numberOfShots": 12, "numberItemsToWin": 1,
//     "itemToWin": "Donut", "spawnTemplate": "threeInRow_9max", "isRandomSpawn": false,
//     "spawnEvent": false, "StartItemsFloors": [["Cookie", null, "Cookie"], ["Muffin"]],
//     "minimumStartItem": "Cookie", "maximumStartItem": "Muffin",
//     "orderSpamItems": ["Cookie", "Muffin"], "excludeFromSpawn": [] }
//
// Kinds, types and layouts are written by name; a null floor entry leaves that position empty.
// Anything wrong throws Engine::ResourceError as "<data folder>/levels/007.json: StartItemsFloors[1][3]:
// unknown item kind 'Cokie'": the file (where it really is), the entry and the problem.
namespace LevelLoader {

inline constexpr const char* DefaultFolder = "levels";

// The definition in `json`; `source` names it in messages. Checks the definition is playable too
// (FindLevelProblem).
std::shared_ptr<CustomLevel> FromJson(const nlohmann::json& json, const std::string& source);

// Like FromJson, but finds every problem rather than the first: each goes to `problems` as
// "source: entry: problem", in file order, and the level comes back only when there were none.
std::shared_ptr<CustomLevel> ReadLevel(const nlohmann::json& json, const std::string& source,
                                       std::vector<std::string>& problems);

// The definition in a file below the data folder ("levels/007.json").
std::shared_ptr<CustomLevel> LoadLevel(const std::string& path);

// Every definition of a folder below the data folder, in list order. The folder must hold only
// numbered level files, numbered from 1 without gaps, and enough of them for the random picks past
// the end of the list (MinimumLevelCount).
std::vector<std::shared_ptr<CustomLevel>> LoadLevelList(const std::string& folder = DefaultFolder);

// Every problem of the level files in `folder`, a folder on disk (designers check their work before
// it ships): files that are not level files, places taken twice or missing, too short a list, text
// that is not JSON, and every problem of each definition. Messages name the file as
// "<folder>/007.json". Empty when the folder would load.
std::vector<std::string> CheckFolder(const std::filesystem::path& folder);

// How messages name a file below the data folder: where it is, also with another data folder.
std::string DisplayName(const std::string& path);

}  // namespace LevelLoader
