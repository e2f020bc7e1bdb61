#include "app/snackasaurus/tools/SaveTool.hpp"

#include <nlohmann/json.hpp>

#include <array>
#include <memory>
#include <vector>

#include "engine/log/Log.hpp"
#include "engine/store/Store.hpp"
#include "game/framework/save/SavableSetSerializer.hpp"

namespace App {

namespace {

using Json = nlohmann::ordered_json;
using SaveSystem::Internal::SavableSetSerializer;

constexpr std::array<const char*, 2> SetKeys{"DefaultSettings", "DefaultGameState"};

// The saved game's store, opened only when there is one: showing must not create a save.
std::unique_ptr<Engine::Store> OpenExisting(const std::filesystem::path& folder) {
  const std::filesystem::path file = folder / "store.db";
  std::error_code error;
  if (!std::filesystem::is_regular_file(file, error)) {
    Engine::Log::Error("save", "no saved game in {}", folder.string());
    return nullptr;
  }
  auto store = Engine::Store::Open(file);
  if (store->InMemory()) {
    // Open already said why (another process holds it, most likely the game).
    Engine::Log::Error("save", "{} is not usable now", file.string());
    return nullptr;
  }
  return store;
}

// "Class, Module" of a stored element, or empty.
std::string ClassOf(const Json& element) {
  if (!element.is_object()) return {};
  const auto type = element.find("$type");
  if (type == element.end() || !type->is_string()) return {};
  const std::string annotation = type->get<std::string>();
  return annotation.substr(0, annotation.find(','));
}

}  // namespace

int ShowSave(const std::filesystem::path& folder, std::ostream& out) {
  const auto store = OpenExisting(folder);
  if (!store) return 1;
  Json shown = Json::object();
  for (const char* key : SetKeys) {
    if (!store->HasKey(key)) {
      shown[key] = nullptr;
      continue;
    }
    const std::string text = store->GetString(key);
    try {
      shown[key] = Json::parse(text);
    } catch (const Json::parse_error&) {
      // Damaged text is shown as it is: that is what support needs to see.
      Engine::Log::Warn("save", "stored {} is not JSON; shown as text", key);
      shown[key] = text;
    }
  }
  out << shown.dump(2, ' ', false, Json::error_handler_t::replace) << '\n';
  return 0;
}

int SetSave(const std::filesystem::path& folder, const std::string& key, const std::string& value, std::ostream& out) {
  const auto dot = key.find('.');
  const std::string className = key.substr(0, dot);
  const std::string member = dot == std::string::npos ? "Value" : key.substr(dot + 1);
  if (className.empty() || member.empty()) {
    Engine::Log::Error("save", "'{}' is not a savable name like LevelIndexSavable or CollectionSavable.Dictionary",
                       key);
    return 1;
  }
  Json newValue;
  try {
    newValue = Json::parse(value);
  } catch (const Json::parse_error&) {
    newValue = value;
  }
  const auto store = OpenExisting(folder);
  if (!store) return 1;

  for (const char* setKey : SetKeys) {
    if (!store->HasKey(setKey)) continue;
    Json set;
    try {
      set = Json::parse(store->GetString(setKey));
    } catch (const Json::parse_error&) {
      continue;
    }
    if (!set.is_array()) continue;
    for (Json& element : set) {
      if (ClassOf(element) != className) continue;
      element[member] = newValue;
      std::vector<std::string> problems;
      const auto savables = SavableSetSerializer::Deserialize(set.dump(), problems);
      if (!problems.empty()) {
        Engine::Log::Error("save", "{}.{} cannot be {}: {}", className, member, newValue.dump(), problems.front());
        return 1;
      }
      // Written as the game writes it, so what it stores next looks the same.
      store->SetString(setKey, SavableSetSerializer::Serialize(savables));
      if (!store->Flush()) return 1;
      out << setKey << ": " << className << "." << member << " = " << newValue.dump() << '\n';
      return 0;
    }
  }
  Engine::Log::Error("save",
                     "no stored savable named {} (the game stores each savable once it has used it; see "
                     "`snackasaurus save show`)",
                     className);
  return 1;
}

}  // namespace App
