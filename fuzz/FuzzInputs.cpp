#include "fuzz/FuzzInputs.hpp"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/snackasaurus/screenshot/PointerScript.hpp"
#include "engine/log/Log.hpp"
#include "engine/platform/Platform.hpp"
#include "engine/resources/JsonReader.hpp"
#include "engine/resources/Resources.hpp"
#include "game/framework/save/SavableSetSerializer.hpp"
#include "game/gameplay/levels/LevelLoader.hpp"
#include "game/gameplay/levels/LevelValidation.hpp"
#include "game/meta/policy/PolicySettings.hpp"
#include "game/services/keys/KeyManager.hpp"
#include "game/services/localization/DeviceLanguage.hpp"
#include "game/services/localization/FormatCheck.hpp"
#include "game/services/localization/LocalizationManager.hpp"
#include "game/services/localization/LocalizationParser.hpp"

namespace FuzzInputs {

namespace {

std::string Text(const std::uint8_t* data, std::size_t size) {
  return std::string(reinterpret_cast<const char*>(data), size);
}

// The loaders log what they refuse; a million refusals would drown the fuzzer's own output.
void Quiet() {
  static const bool silenced = (Engine::Log::SetSink([](const Engine::LogLine&) {}), true);
  (void)silenced;
}

}  // namespace

void Require(bool condition, const char* promise) {
  if (condition) return;
  std::fprintf(stderr, "fuzz: broken promise: %s\n", promise);
  std::abort();
}

int SavableSet(const std::uint8_t* data, std::size_t size) {
  using SaveSystem::Internal::SavableSetSerializer;
  std::vector<std::string> problems;
  const auto savables = SavableSetSerializer::Deserialize(Text(data, size), problems);
  // Whatever was read is written in the stored format, which reads back exactly.
  const std::string written = SavableSetSerializer::Serialize(savables);
  std::vector<std::string> again;
  const auto reread = SavableSetSerializer::Deserialize(written, again);
  Require(again.empty(), "a written set reads back without damage");
  Require(reread.size() == savables.size(), "a written set reads back whole");
  Require(SavableSetSerializer::Serialize(reread) == written, "a written set reads back as written");
  for (const std::string& problem : problems) Require(problem.size() < 400, "damage is described briefly");
  return 0;
}

int Level(const std::uint8_t* data, std::size_t size) {
  nlohmann::json json;
  if (!Engine::ReadJson(Text(data, size), json).ok) return 0;
  try {
    const auto level = LevelLoader::FromJson(json, "levels/fuzz.json");
    Require(level != nullptr, "an accepted level is returned");
    Require(!FindLevelProblem(*level), "an accepted level is playable");
  } catch (const Engine::ResourceError& e) {
    Require(std::string_view(e.what()).rfind("levels/fuzz.json: ", 0) == 0, "a refusal names the file");
  }
  return 0;
}

int Localization(const std::uint8_t* data, std::size_t size) {
  Quiet();
  // The table goes through the real loader: a file in a data folder of the fuzzer's own.
  // The folder goes again when the process ends, so replaying the corpus leaves nothing behind.
  struct OwnFolder {
    std::filesystem::path path;
    OwnFolder()
        : path(std::filesystem::temp_directory_path() / ("snack-fuzz-localization-" + std::to_string(getpid()))) {
      std::filesystem::create_directories(path / LocalizationManager::ResourcesFolder);
    }
    ~OwnFolder() {
      std::error_code ignored;
      std::filesystem::remove_all(path, ignored);
    }
  };
  static const OwnFolder folder;
  const std::filesystem::path& root = folder.path;
  Engine::Resources::SetRoot(root);
  Localization::DeviceLanguage::SetOverride("");
  const std::string text = Text(data, size);
  std::ofstream(root / LocalizationManager::ResourcesFolder / "Texts.tsv", std::ios::binary | std::ios::trunc) << text;
  LocalizationManager::ResetForTests();

  const auto languages = LocalizationManager::GetSupportedLanguages();
  Require(!languages.empty(), "there is always a language to read");
  const auto parsed = Localization::Internal::LocalizationParser::Parse(text);
  Localization::Internal::LocalizationParser::Problems(text, "Texts.tsv");
  for (int index = 0; index < static_cast<int>(languages.size()) && index < 4; ++index) {
    LocalizationManager::SetLanguage(index);
    for (const auto& language : parsed) {
      int keys = 0;
      for (const auto& [key, term] : language.Terms) {
        if (++keys > 32) break;
        const std::string shown = LocalizationManager::Localize(key);
        const std::string formatted = LocalizationManager::Format(key, 12345, "text", 2.5);
        // Each field yields at most its padding or precision plus the digits of its argument.
        Require(formatted.size() <= key.size() + shown.size() * (Localization::Internal::MaxFormatWidth + 320),
                "a format produces a text of bounded size");
        LocalizationManager::LocalizeArray(key);
      }
    }
  }
  LocalizationManager::ResetForTests();
  Engine::Resources::SetRoot({});
  return 0;
}

int Settings(const std::uint8_t* data, std::size_t size) {
  nlohmann::json json;
  if (!Engine::ReadJson(Text(data, size), json).ok) return 0;
  try {
    const PolicySettings settings = PolicySettings::FromJson(json, "settings/policy.json");
    Require(Engine::Platform::IsOpenableURL(settings.PrivacyPolicyUrl), "an accepted policy link opens");
    Require(Engine::Platform::IsOpenableURL(settings.TermsUrl), "an accepted terms link opens");
  } catch (const Engine::ResourceError&) {
  }
  try {
    KeyManager::FromJson(json, "KeyManagement/KeyManager.json");
  } catch (const Engine::ResourceError&) {
  }
  return 0;
}

int PointerScript(const std::uint8_t* data, std::size_t size) {
  std::string error;
  const auto steps = App::ParsePointerScript(Text(data, size), error);
  if (!steps) {
    Require(!error.empty(), "a refused script says why");
    return 0;
  }
  for (const App::ScriptStep& step : *steps) {
    Require(step.point.x >= 0.0f && step.point.x <= App::ScriptWidth, "script points lie in the window");
    Require(step.point.y >= 0.0f && step.point.y <= App::ScriptHeight, "script points lie in the window");
  }
  App::ScriptFrameCount(*steps);
  return 0;
}

}  // namespace FuzzInputs
