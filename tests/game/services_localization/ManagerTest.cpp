#include <gtest/gtest.h>

#include <cstdlib>

#include "LocalizationFixture.hpp"
#include "game/framework/events/Records.hpp"

namespace {

const char* const TwoLanguages =
    "Key\tEnglish\tGerman\n"
    "Hello\tHello\tHallo\n"
    "Untranslated\tOnly English\t\n"
    "Lines\tOne\\nTwo\tEins\\nZwei\n"
    "Level\tLevel {0}\tLevel {0}\n"
    "Broken\tLevel {0\tLevel {1}\n"
    "Praise\t[\"Great!\", \"Nice\\nwork!\"]\t[\"Toll!\"]\n"
    "NotAList\t{\"a\": 1}\t[1, 2]\n"
    "EmptyList\t[]\t[]\n";

using Lists = std::vector<std::string>;

int changesHeard = 0;
void OnChanged(const LocalizationChanged&) { ++changesHeard; }

TEST_F(LocalizationFixture, LooksUpTheCurrentLanguageAndFallsBackToTheKey) {
  Table("Texts.tsv", TwoLanguages);
  EXPECT_EQ(LocalizationManager::GetCurrentLanguage(), "English");  // no device language: the first column
  EXPECT_EQ(LocalizationManager::Localize("Hello"), "Hello");
  EXPECT_EQ(LocalizationManager::Localize("Lines"), "One\nTwo");
  EXPECT_EQ(LocalizationManager::Localize("Missing key"), "Missing key");

  LocalizationManager::SetLanguage(1);
  EXPECT_EQ(LocalizationManager::GetCurrentLanguage(), "German");
  EXPECT_EQ(LocalizationManager::Localize("Hello"), "Hallo");
  EXPECT_EQ(LocalizationManager::Localize("Untranslated"), "Untranslated");  // empty cell: the key
  EXPECT_EQ(LocalizationManager::Localize("Lines"), "Eins\nZwei");
}

TEST_F(LocalizationFixture, ArrayEntriesAreJsonListsOfStrings) {
  Table("Texts.tsv", TwoLanguages);
  EXPECT_EQ(LocalizationManager::LocalizeArray("Praise"), (Lists{"Great!", "Nice\nwork!"}));
  struct Case {
    const char* key;
    const char* why;
  };
  for (const Case& c : {Case{"NotAList", "an object"}, Case{"Hello", "plain text"}, Case{"EmptyList", "empty"},
                        Case{"Missing", "no entry"}}) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(LocalizationManager::LocalizeArray(c.key), Lists{c.key});
  }
  LocalizationManager::SetLanguage(1);
  EXPECT_EQ(LocalizationManager::LocalizeArray("Praise"), Lists{"Toll!"});
  EXPECT_EQ(LocalizationManager::LocalizeArray("NotAList"), Lists{"NotAList"});  // numbers are not strings
}

TEST_F(LocalizationFixture, FormatsWithPlaceholdersAndShowsTheKeyForBadFormats) {
  Table("Texts.tsv", TwoLanguages);
  EXPECT_EQ(LocalizationManager::Format("Level", 5), "Level 5");
  EXPECT_EQ(LocalizationManager::Format("Broken", 5), "Broken");          // unclosed brace
  EXPECT_EQ(LocalizationManager::Format("Missing {0}", 5), "Missing 5");  // a key used as its own format
  LocalizationManager::SetLanguage(1);
  EXPECT_EQ(LocalizationManager::Format("Broken", 5), "Broken");  // an argument that is not there
  EXPECT_EQ(LocalizationManager::FormatText("x{0}", "fallback", 3), "x3");
  EXPECT_EQ(LocalizationManager::FormatText("x{0:d}", "fallback", "text"), "fallback");
}

TEST_F(LocalizationFixture, TablesMergeInDescendingNameOrder) {
  // "Base" sorts above "Addon": read first; Addon's entries override it; French is not in both.
  Table("Base.tsv",
        "Key\tEnglish\tFrench\tGerman\n"
        "Hello\tHello\tBonjour\tHallo\n"
        "Bye\tBye\tSalut\tTschüss\n");
  Table("Addon.tsv",
        "Key\tGerman\tEnglish\n"
        "Hello\tServus\tHi\n"
        "New\tNeu\tNew\n");
  Table("notes.txt", "not a table at all");
  EXPECT_EQ(LocalizationManager::GetSupportedLanguages(), (Lists{"English", "German"}));
  EXPECT_EQ(LocalizationManager::Localize("Hello"), "Hi");
  EXPECT_EQ(LocalizationManager::Localize("Bye"), "Bye");
  EXPECT_EQ(LocalizationManager::Localize("New"), "New");
  LocalizationManager::SetLanguage(1);
  EXPECT_EQ(LocalizationManager::Localize("Hello"), "Servus");
  EXPECT_EQ(LocalizationManager::Localize("Bye"), "Tschüss");
}

TEST_F(LocalizationFixture, WithoutTablesEveryLookupShowsItsKey) {
  EXPECT_EQ(LocalizationManager::Localize("Hello"), "Hello");
  EXPECT_EQ(LocalizationManager::LocalizeArray("Praise"), Lists{"Praise"});
  EXPECT_EQ(LocalizationManager::GetSupportedLanguages(), Lists{""});
  EXPECT_EQ(LocalizationManager::GetCurrentLanguage(), "");

  // Tables with no language in common behave the same.
  LocalizationManager::ResetForTests();
  Table("A.tsv", "Key\tEnglish\nHello\tHi\n");
  Table("B.tsv", "Key\tGerman\nHello\tHallo\n");
  EXPECT_EQ(LocalizationManager::Localize("Hello"), "Hello");
  EXPECT_EQ(LocalizationManager::GetSupportedLanguages(), Lists{""});
}

TEST_F(LocalizationFixture, SetLanguagePublishesOnlyForAnExistingLanguage) {
  Table("Texts.tsv", TwoLanguages);
  changesHeard = 0;
  Orvel::Event<LocalizationChanged>::AddListener(&OnChanged);
  LocalizationManager::SetLanguage(1);
  LocalizationManager::SetLanguage(2);
  LocalizationManager::SetLanguage(-1);
  Orvel::Event<LocalizationChanged>::RemoveListener(&OnChanged);
  EXPECT_EQ(changesHeard, 1);
  EXPECT_EQ(LocalizationManager::GetCurrentLanguage(), "German");
}

TEST_F(LocalizationFixture, ChoosesTheDeviceLanguageAtTheFirstLookup) {
  Table("Texts.tsv", TwoLanguages);
  struct Case {
    const char* deviceLanguage;
    const char* chosen;
  };
  const Case cases[] = {
      {"German", "German"},      {"german", "German"},   {"de", "German"},
      {"de_AT.UTF-8", "German"}, {"Russian", "English"},  // not in the table: the first language
      {"Klingon", "English"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.deviceLanguage);
    LocalizationManager::ResetForTests();
    Localization::DeviceLanguage::SetOverride(c.deviceLanguage);
    EXPECT_EQ(LocalizationManager::GetCurrentLanguage(), c.chosen);
  }
}

TEST(DeviceLanguage, ReadsTheLocaleEnvironmentInItsOrder) {
  struct Saved {
    const char* name;
    std::optional<std::string> value;
  };
  std::vector<Saved> saved;
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG", "LANGUAGE"}) {
    const char* v = std::getenv(name);
    saved.push_back({name, v ? std::optional<std::string>(v) : std::nullopt});
  }
  Localization::DeviceLanguage::SetOverride("");

  ::unsetenv("LANGUAGE");
  ::unsetenv("LC_ALL");
  ::setenv("LC_MESSAGES", "fr_FR.UTF-8", 1);
  ::setenv("LANG", "de_DE.UTF-8", 1);
  EXPECT_EQ(Localization::DeviceLanguage::Name(), "French");
  ::setenv("LC_ALL", "pt_BR.UTF-8@latin", 1);
  EXPECT_EQ(Localization::DeviceLanguage::Name(), "Portuguese");
  ::setenv("LC_ALL", "C", 1);  // the C locale's messages are English, and it still decides
  EXPECT_EQ(Localization::DeviceLanguage::Name(), "English");
  ::setenv("LC_ALL", "zh_TW.UTF-8", 1);  // the platform's table: not a bare "Chinese"
  EXPECT_EQ(Localization::DeviceLanguage::Name(), "ChineseTraditional");
  ::setenv("LC_ALL", "xx_YY", 1);  // a language the platform does not know matches no column
  EXPECT_EQ(Localization::DeviceLanguage::Name(), "");
  ::unsetenv("LC_ALL");
  ::unsetenv("LC_MESSAGES");
  EXPECT_EQ(Localization::DeviceLanguage::Name(), "German");
  Localization::DeviceLanguage::SetOverride("ru");  // the command line wins
  EXPECT_EQ(Localization::DeviceLanguage::Name(), "Russian");
  Localization::DeviceLanguage::SetOverride("");

  for (const Saved& s : saved)
    if (s.value)
      ::setenv(s.name, s.value->c_str(), 1);
    else
      ::unsetenv(s.name);
}

}  // namespace
