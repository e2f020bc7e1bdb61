#include "game/services/localization/LocalizationManager.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>

#include "engine/log/Log.hpp"
#include "engine/resources/Resources.hpp"
#include "game/framework/events/Records.hpp"
#include "game/services/localization/DeviceLanguage.hpp"
#include "game/services/localization/FormatCheck.hpp"
#include "game/services/localization/LocalizationParser.hpp"

using Localization::Internal::Language;
using Localization::Internal::LocalizationParser;

namespace {

struct TableText {
  std::string name;
  std::string text;
  std::string file;  // where it was read, for messages
};

// Without a usable table every text shows its key: the player sees raw keys, so it is said once.
void Report(const std::string& problem) { Engine::Log::Warn("localization", "{}; its texts show their keys", problem); }

// The readable tables of the folder; a missing folder or an unusable file counts as no table.
std::vector<TableText> LoadTables() {
  std::vector<TableText> tables;
  std::vector<std::string> paths;
  const std::string folder = (Engine::Resources::Root() / LocalizationManager::ResourcesFolder).string();
  try {
    if (!Engine::Resources::Exists(LocalizationManager::ResourcesFolder)) {
      Report("no folder " + folder);
      return tables;
    }
    paths = Engine::Resources::List(LocalizationManager::ResourcesFolder);
  } catch (const Engine::ResourceError& e) {
    Report(e.what());
    return tables;
  }
  bool anyTable = false;
  for (const std::string& path : paths) {
    const std::filesystem::path file(path);
    if (file.extension() != ".tsv") continue;
    anyTable = true;
    const std::string shown = (Engine::Resources::Root() / path).string();
    std::string text;
    try {
      text = Engine::Resources::LoadText(path);
    } catch (const Engine::ResourceError& e) {
      Report(e.what());
      continue;
    }
    if (!Localization::Internal::IsText(text)) {
      Report(shown + " is not UTF-8 text");
      continue;
    }
    if (text.find_first_not_of(" \t\r\n") == std::string::npos) {
      Report(shown + " is empty");
      continue;
    }
    tables.push_back({file.stem().string(), std::move(text), shown});
  }
  if (!anyTable) Report("no table (.tsv) in " + folder);
  std::sort(tables.begin(), tables.end(), [](const TableText& a, const TableText& b) { return a.name > b.name; });
  return tables;
}

// Drops the entries whose format would make the formatter produce huge texts, naming each.
void RefuseUnsafeFormats(std::vector<Language>& languages, const std::string& file) {
  for (Language& language : languages) {
    for (auto it = language.Terms.begin(); it != language.Terms.end();) {
      if (const auto problem = Localization::Internal::FindFormatProblem(it->second)) {
        Engine::Log::Warn("localization", "{}: \"{}\" ({}): the format {}; the entry is left out", file, it->first,
                          language.Name, *problem);
        it = language.Terms.erase(it);
      } else {
        ++it;
      }
    }
  }
}

}  // namespace

void LocalizationManager::Initialize() {
  const auto tables = LoadTables();
  languages.clear();
  bool first = true;
  for (const TableText& table : tables) {
    auto parsed = LocalizationParser::Parse(table.text);
    if (parsed.empty()) {
      Report(table.file + " names no language in its header");
      continue;
    }
    RefuseUnsafeFormats(parsed, table.file);
    if (first)
      languages = std::move(parsed);
    else
      LocalizationParser::Merge(languages, parsed);
    first = false;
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

bool LocalizationManager::IsSafeFormat(const std::string& format) {
  return !Localization::Internal::FindFormatProblem(format);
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
