#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <regex>
#include <set>

#include "engine/resources/Resources.hpp"
#include "game/services/localization/LocalizationManager.hpp"
#include "game/services/localization/LocalizationParser.hpp"

using Localization::Internal::LocalizationParser;

namespace {

// The tables as shipped in data/: well-formed, complete, and consistent across languages.
class ShippedTables : public ::testing::Test {
 protected:
  ShippedTables() {
    Engine::Resources::SetRoot(std::string(SNACK_SOURCE_DIR) + "/data");
    LocalizationManager::ResetForTests();
  }
  ~ShippedTables() override {
    LocalizationManager::ResetForTests();
    Engine::Resources::SetRoot("");
  }
};

std::set<std::string> Placeholders(const std::string& text) {
  static const std::regex placeholder(R"(\{\d+\})");
  std::set<std::string> found;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), placeholder); it != std::sregex_iterator(); ++it)
    found.insert(it->str());
  return found;
}

TEST_F(ShippedTables, AreCompleteAndAgreeAcrossLanguages) {
  const auto paths = Engine::Resources::List(LocalizationManager::ResourcesFolder);
  ASSERT_FALSE(paths.empty());
  for (const std::string& path : paths) {
    SCOPED_TRACE(path);
    const std::string text = Engine::Resources::LoadText(path);
    EXPECT_EQ(LocalizationParser::Problems(text, path), std::vector<std::string>{});

    const auto languages = LocalizationParser::Parse(text);
    ASSERT_FALSE(languages.empty());
    EXPECT_EQ(languages.front().Name, "English");
    for (const auto& [key, english] : languages.front().Terms) {
      SCOPED_TRACE(key);
      const bool isList = !english.empty() && english.front() == '[';
      for (const auto& language : languages) {
        SCOPED_TRACE(language.Name);
        const std::string& translated = language.Terms.at(key);
        EXPECT_EQ(Placeholders(translated), Placeholders(english));
        if (isList) {
          const auto json = nlohmann::json::parse(translated, nullptr, false);
          EXPECT_TRUE(json.is_array() && !json.empty());
        }
      }
    }
  }
}

TEST_F(ShippedTables, OfferTheRequiredLanguagesAndFormatsThatWork) {
  const auto supported = LocalizationManager::GetSupportedLanguages();
  for (const char* name : {"English", "German", "French", "Spanish", "Portuguese", "Italian", "Russian"})
    EXPECT_NE(std::find(supported.begin(), supported.end(), name), supported.end()) << name;
  for (int i = 0; i < static_cast<int>(supported.size()); ++i) {
    LocalizationManager::SetLanguage(i);
    SCOPED_TRACE(supported[static_cast<size_t>(i)]);
    const std::string level = LocalizationManager::Format("LevelIndex", 12);
    EXPECT_NE(level, "LevelIndex");
    EXPECT_NE(level.find("12"), std::string::npos);
    EXPECT_GE(LocalizationManager::LocalizeArray("MergePraise").size(), 2u);
  }
}

}  // namespace
