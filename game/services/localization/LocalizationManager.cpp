#include "game/services/localization/LocalizationManager.hpp"

#include <algorithm>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "engine/resources/Resources.hpp"
#include "game/framework/events/Records.hpp"
#include "game/services/localization/DeviceLanguage.hpp"
#include "game/services/localization/LocalizationParser.hpp"

using Localization::Internal::Language;
using Localization::Internal::LocalizationParser;

namespace {

struct TableText {
  std::string name;
  std::string text;
};

// The readable tables of the folder; a missing folder or an unreadable file counts as no table.
std::vector<TableText> LoadTables() {
  std::vector<TableText> tables;
  std::vector<std::string> paths;
  try {
    if (!Engine::Resources::Exists(LocalizationManager::ResourcesFolder)) return tables;
    paths = Engine::Resources::List(LocalizationManager::ResourcesFolder);
  } catch (const Engine::ResourceError&) {
    return tables;
  }
  for (const std::string& path : paths) {
    const std::filesystem::path file(path);
    if (file.extension() != ".tsv") continue;
    try {
      tables.push_back({file.stem().string(), Engine::Resources::LoadText(path)});
    } catch (const Engine::ResourceError&) {
      // An unreadable table is left out, like a missing one: lookups fall back to keys.
    }
  }
  std::sort(tables.begin(), tables.end(), [](const TableText& a, const TableText& b) { return a.name > b.name; });
  return tables;
}

}  // namespace

void LocalizationManager::Initialize() {
  const auto tables = LoadTables();
  languages.clear();
  for (size_t i = 0; i < tables.size(); ++i) {
    auto parsed = LocalizationParser::Parse(tables[i].text);
    if (i == 0)
      languages = std::move(parsed);
    else
      LocalizationParser::Merge(languages, parsed);
  }
  // With no table, or no language common to all of them, lookups still need a language to read.
  if (languages.empty()) languages.push_back(Language{});

  const std::string device = Localization::DeviceLanguage::Name();
  currentLanguage = 0;
  for (size_t i = 0; i < languages.size(); ++i)
    if (!device.empty() && languages[i].Name == device) {
      currentLanguage = i;
      break;
    }
  isInitialized = true;
}

void LocalizationManager::EnsureInitialized() {
  if (!isInitialized) Initialize();
}

std::string LocalizationManager::Localize(const std::string& key) {
  EnsureInitialized();
  const auto& terms = languages[currentLanguage].Terms;
  const auto it = terms.find(key);
  return it == terms.end() || it->second.empty() ? key : it->second;
}

std::vector<std::string> LocalizationManager::LocalizeArray(const std::string& key) {
  std::string text = Localize(key);
  // The table turned every backslash-n into a line feed, which JSON does not allow raw inside a
  // string: put the escape back before parsing.
  std::string json;
  for (char c : text) json += c == '\n' ? std::string("\\n") : std::string(1, c);
  const auto parsed = nlohmann::json::parse(json, nullptr, false);
  // An empty list would leave callers nothing to pick from.
  if (!parsed.is_array() || parsed.empty()) return {key};
  std::vector<std::string> items;
  for (const auto& item : parsed) {
    if (!item.is_string()) return {key};
    items.push_back(item.get<std::string>());
  }
  return items;
}

std::string LocalizationManager::GetCurrentLanguage() {
  EnsureInitialized();
  return languages[currentLanguage].Name;
}

std::vector<std::string> LocalizationManager::GetSupportedLanguages() {
  EnsureInitialized();
  std::vector<std::string> names;
  for (const Language& language : languages) names.push_back(language.Name);
  return names;
}

void LocalizationManager::SetLanguage(int index) {
  // Called before any lookup, the tables are read first, so the choice is not undone by the
  // automatic selection of the first lookup.
  EnsureInitialized();
  if (index < 0 || static_cast<size_t>(index) >= languages.size()) return;
  currentLanguage = static_cast<size_t>(index);
  LocalizationChanged().Invoke();
}

void LocalizationManager::ResetForTests() {
  isInitialized = false;
  languages.clear();
  currentLanguage = 0;
}
