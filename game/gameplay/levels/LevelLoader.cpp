#include "game/gameplay/levels/LevelLoader.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cctype>
#include <fstream>
#include <limits>
#include <map>
#include <sstream>
#include <string_view>

#include "engine/resources/ResourceError.hpp"
#include "engine/resources/Resources.hpp"
#include "game/gameplay/levels/LevelValidation.hpp"

namespace LevelLoader {
namespace {

using Json = nlohmann::json;

constexpr std::array<std::string_view, 13> FieldNames{
    "gameType",         "spawnType",      "numberOfShots",   "numberItemsToWin", "itemToWin",
    "spawnTemplate",    "isRandomSpawn",  "spawnEvent",      "StartItemsFloors", "minimumStartItem",
    "maximumStartItem", "orderSpamItems", "excludeFromSpawn"};

bool IsVowel(char c) { return std::string_view("aeiou").find(c) != std::string_view::npos; }

class Reader {
 public:
  Reader(const Json& json, std::string source) : json(json), source(std::move(source)) {}

  [[noreturn]] void Fail(const std::string& entry, const std::string& problem) const {
    throw Engine::ResourceError(source + ": " + entry + ": " + problem);
  }

  const Json& Field(const char* name) const {
    const auto found = json.find(name);
    if (found == json.end()) Fail(name, "missing field");
    return *found;
  }

  int Int(const char* name) const {
    const Json& value = Field(name);
    if (!value.is_number_integer()) Fail(name, "expected a whole number, got " + Shown(value));
    if (value.is_number_unsigned() ? value.get<std::uint64_t>() > std::numeric_limits<int>::max()
                                   : (value.get<std::int64_t>() > std::numeric_limits<int>::max() ||
                                      value.get<std::int64_t>() < std::numeric_limits<int>::min()))
      Fail(name, "number " + value.dump() + " is out of range");
    return value.get<int>();
  }

  bool Bool(const char* name) const {
    const Json& value = Field(name);
    if (!value.is_boolean()) Fail(name, "expected true or false, got " + Shown(value));
    return value.get<bool>();
  }

  template <class E, class FromString>
  E Named(const std::string& entry, const Json& value, const char* what, FromString fromString) const {
    if (!value.is_string())
      Fail(entry, std::string(IsVowel(what[0]) ? "expected an " : "expected a ") + what + " name, got " + Shown(value));
    const auto name = value.get<std::string>();
    const std::optional<E> parsed = fromString(name);
    if (!parsed) Fail(entry, std::string("unknown ") + what + " '" + name + "'");
    return *parsed;
  }
  template <class E, class FromString>
  E Named(const char* name, const char* what, FromString fromString) const {
    return Named<E>(name, Field(name), what, fromString);
  }

  ItemType Kind(const std::string& entry, const Json& value) const {
    return Named<ItemType>(entry, value, "item kind", [](const std::string& n) { return ItemTypeFromString(n); });
  }
  ItemType Kind(const char* name) const { return Kind(name, Field(name)); }

  const Json& Array(const std::string& entry, const Json& value) const {
    if (!value.is_array()) Fail(entry, "expected an array, got " + Shown(value));
    return value;
  }

  std::vector<ItemType> Kinds(const char* name) const {
    const Json& list = Array(name, Field(name));
    std::vector<ItemType> kinds;
    for (std::size_t i = 0; i < list.size(); ++i)
      kinds.push_back(Kind(std::string(name) + "[" + std::to_string(i) + "]", list[i]));
    return kinds;
  }

  std::vector<Floor> Floors(const char* name) const {
    const Json& layers = Array(name, Field(name));
    std::vector<Floor> floors;
    for (std::size_t f = 0; f < layers.size(); ++f) {
      const std::string layerEntry = std::string(name) + "[" + std::to_string(f) + "]";
      const Json& entries = Array(layerEntry, layers[f]);
      Floor floor;
      for (std::size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].is_null()) {
          floor.floor.emplace_back(std::nullopt);
          continue;
        }
        floor.floor.emplace_back(Kind(layerEntry + "[" + std::to_string(i) + "]", entries[i]));
      }
      floors.push_back(std::move(floor));
    }
    return floors;
  }

  // A short rendering of a wrong value for messages.
  static std::string Shown(const Json& value) {
    if (value.is_object()) return "an object";
    if (value.is_array()) return "an array";
    std::string text = value.dump();
    if (text.size() > 40) text = text.substr(0, 37) + "...";
    return text;
  }

 private:
  const Json& json;
  std::string source;
};

// "007.json" -> 7; nothing for any other name, "000.json" included.
std::optional<int> LevelNumber(const std::string& fileName) {
  constexpr std::string_view suffix = ".json";
  if (fileName.size() <= suffix.size() || !fileName.ends_with(suffix)) return std::nullopt;
  const std::string digits = fileName.substr(0, fileName.size() - suffix.size());
  if (digits.size() > 6 || !std::all_of(digits.begin(), digits.end(), [](unsigned char c) { return std::isdigit(c); }))
    return std::nullopt;
  const int number = std::stoi(digits);
  if (number == 0) return std::nullopt;  // places count from 1
  return number;
}

}  // namespace

std::string DisplayName(const std::string& path) { return (Engine::Resources::Root() / path).string(); }

std::shared_ptr<CustomLevel> ReadLevel(const Json& json, const std::string& source,
                                       std::vector<std::string>& problems) {
  const Reader read(json, source);
  // Each field is read on its own, so that one wrong field does not hide the next.
  auto attempt = [&](auto&& readField) {
    try {
      readField();
      return true;
    } catch (const Engine::ResourceError& e) {
      problems.emplace_back(e.what());
      return false;
    }
  };
  if (!json.is_object()) {
    attempt([&] { read.Fail("level", "expected an object holding the level's fields, got " + Reader::Shown(json)); });
    return nullptr;
  }
  for (const auto& [key, value] : json.items())
    if (std::find(FieldNames.begin(), FieldNames.end(), key) == FieldNames.end())
      attempt([&, &name = key] {
        read.Fail(name, "unknown field");
      });  // clang 14 (the browser build) cannot capture a binding

  auto level = std::make_shared<CustomLevel>();
  bool allRead = true;
  auto field = [&](auto&& readField) { allRead = attempt(readField) && allRead; };
  field([&] {
    level->gameType =
        read.Named<GameType>("gameType", "game type", [](const std::string& n) { return GameTypeFromString(n); });
  });
  field([&] {
    level->spawnType =
        read.Named<SpawnType>("spawnType", "spawn type", [](const std::string& n) { return SpawnTypeFromString(n); });
  });
  field([&] { level->numberOfShots = read.Int("numberOfShots"); });
  field([&] { level->numberItemsToWin = read.Int("numberItemsToWin"); });
  field([&] { level->itemToWin = read.Kind("itemToWin"); });
  field([&] {
    level->spawnTemplate = read.Named<SpawnTemplate>("spawnTemplate", "layout",
                                                     [](const std::string& n) { return SpawnTemplateFromString(n); });
  });
  field([&] { level->isRandomSpawn = read.Bool("isRandomSpawn"); });
  field([&] { level->spawnEvent = read.Bool("spawnEvent"); });
  field([&] { level->StartItemsFloors = read.Floors("StartItemsFloors"); });
  field([&] { level->minimumStartItem = read.Kind("minimumStartItem"); });
  field([&] { level->maximumStartItem = read.Kind("maximumStartItem"); });
  field([&] { level->orderSpamItems = read.Kinds("orderSpamItems"); });
  field([&] { level->excludeFromSpawn = read.Kinds("excludeFromSpawn"); });
  level->name = source;

  // Whether the level can be played is judged only on what was read: a field left at its default
  // would give complaints about values the file never held.
  if (!allRead) return nullptr;
  for (const LevelProblem& problem : FindLevelProblems(*level))
    problems.push_back(source + ": " + problem.entry + ": " + problem.problem);
  return problems.empty() ? level : nullptr;
}

std::shared_ptr<CustomLevel> FromJson(const Json& json, const std::string& source) {
  std::vector<std::string> problems;
  auto level = ReadLevel(json, source, problems);
  if (!problems.empty()) throw Engine::ResourceError(problems.front());
  return level;
}

std::shared_ptr<CustomLevel> LoadLevel(const std::string& path) {
  auto level = FromJson(Engine::Resources::LoadJson(path), DisplayName(path));
  level->name = path;
  return level;
}

std::vector<std::shared_ptr<CustomLevel>> LoadLevelList(const std::string& folder) {
  std::map<int, std::string> files;  // by level number
  for (const std::string& path : Engine::Resources::List(folder)) {
    const std::string fileName = path.substr(path.find_last_of('/') + 1);
    const auto number = LevelNumber(fileName);
    if (!number)
      throw Engine::ResourceError(DisplayName(path) +
                                  ": not a level file; level files are named by their place in the list "
                                  "(001.json, 002.json, ...)");
    const auto [existing, added] = files.emplace(*number, path);
    if (!added)
      throw Engine::ResourceError(DisplayName(path) + ": same place in the list as " + DisplayName(existing->second));
  }
  int expected = 1;
  for (const auto& [number, path] : files) {
    if (number != expected)
      throw Engine::ResourceError(DisplayName(path) + ": level " + std::to_string(expected) +
                                  " is missing; level files are numbered from 001 without gaps");
    ++expected;
  }
  if (const auto problem = FindLevelListProblem(files.size()))
    throw Engine::ResourceError(DisplayName(folder) + ": " + *problem);

  std::vector<std::shared_ptr<CustomLevel>> levels;
  levels.reserve(files.size());
  for (const auto& [number, path] : files) levels.push_back(LoadLevel(path));
  return levels;
}

std::vector<std::string> CheckFolder(const std::filesystem::path& folder) {
  std::vector<std::string> problems;
  const std::string shown = folder.string();
  std::error_code error;
  if (!std::filesystem::is_directory(folder, error)) {
    problems.push_back(shown + ": not a folder");
    return problems;
  }
  std::vector<std::filesystem::path> entries;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) entries.push_back(entry.path());
  if (error) {
    problems.push_back(shown + ": cannot be listed: " + error.message());
    return problems;
  }
  std::sort(entries.begin(), entries.end());

  std::map<int, std::filesystem::path> files;  // by level number
  for (const std::filesystem::path& path : entries) {
    const auto number = LevelNumber(path.filename().string());
    if (!number) {
      problems.push_back(
          path.string() +
          ": not a level file; level files are named by their place in the list (001.json, 002.json, ...)");
      continue;
    }
    const auto [existing, added] = files.emplace(*number, path);
    if (!added) problems.push_back(path.string() + ": same place in the list as " + existing->second.string());
  }
  int expected = 1;
  for (const auto& [number, path] : files) {
    for (; expected < number; ++expected)
      problems.push_back(path.string() + ": level " + std::to_string(expected) +
                         " is missing; level files are numbered from 001 without gaps");
    expected = number + 1;
  }
  if (const auto problem = FindLevelListProblem(files.size())) problems.push_back(shown + ": " + *problem);

  for (const auto& [number, path] : files) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in) {
      problems.push_back(path.string() + ": cannot be read");
      continue;
    }
    Json json;
    try {
      json = Json::parse(text.str());
    } catch (const Json::parse_error& e) {
      problems.push_back(path.string() + ": not JSON: " + e.what());
      continue;
    }
    ReadLevel(json, path.string(), problems);
  }
  return problems;
}

}  // namespace LevelLoader
