#include <gtest/gtest.h>

#include <map>
#include <optional>

#include "game/services/localization/LocalizationParser.hpp"

using Localization::Internal::Language;
using Localization::Internal::LocalizationParser;

namespace {

std::optional<std::string> Term(const std::vector<Language>& languages, size_t language, const std::string& key) {
  const auto& terms = languages.at(language).Terms;
  const auto it = terms.find(key);
  if (it == terms.end()) return std::nullopt;
  return it->second;
}

TEST(LocalizationParser, ReadsHeaderLanguagesAndCells) {
  const std::string table =
      "Key\t English \tGerman\r\n"
      "\r\n"
      "  Hello \t Hello \tHallo\r\n"
      "\n"
      "TwoLines\tFirst\\nSecond\tErste\\nZweite\\n\n"
      "OnlyEnglish\tJust this\n"
      "EmptyGerman\tThere\t\n"
      "Extra\tA\tB\tignored\tcells\n"
      "Backslash\ta\\\\b\\x\tc\n";
  const auto languages = LocalizationParser::Parse(table);
  ASSERT_EQ(languages.size(), 2u);
  EXPECT_EQ(languages[0].Name, "English");  // trimmed
  EXPECT_EQ(languages[1].Name, "German");   // the carriage return is trimmed too

  struct Case {
    const char* key;
    std::optional<std::string> english, german;
  };
  const Case cases[] = {
      {"Hello", "Hello", "Hallo"},
      {"TwoLines", "First\nSecond", "Erste\nZweite\n"},
      {"OnlyEnglish", "Just this", std::nullopt},  // a short line gives German nothing
      {"EmptyGerman", "There", ""},                // an empty cell is an empty entry
      {"Extra", "A", "B"},
      {"Backslash", "a\\\\b\\x", "c"},  // only backslash-n is special
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(Term(languages, 0, c.key), c.english);
    EXPECT_EQ(Term(languages, 1, c.key), c.german);
  }
  EXPECT_EQ(languages[0].Terms.size(), 6u);  // blank lines give no keys
}

TEST(LocalizationParser, EdgeTablesGiveNoLanguagesOrLastRepeatedKey) {
  EXPECT_TRUE(LocalizationParser::Parse("").empty());
  EXPECT_TRUE(LocalizationParser::Parse("\n\n").empty());
  EXPECT_TRUE(LocalizationParser::Parse("Key\nHello\n").empty());  // a header without languages
  const auto repeated = LocalizationParser::Parse("Key\tEnglish\nA\tfirst\nA\tsecond\n");
  EXPECT_EQ(Term(repeated, 0, "A"), "second");
}

TEST(LocalizationParser, MergeKeepsCommonLanguagesAndTakesTheNewEntries) {
  auto result = LocalizationParser::Parse(
      "Key\tEnglish\tGerman\tFrench\n"
      "A\tA-en\tA-de\tA-fr\n"
      "B\tB-en\tB-de\tB-fr\n");
  const auto table = LocalizationParser::Parse(
      "Key\tgerman\tEnglish\tGerman\tRussian\n"  // "german" is not "German": names match exactly
      "B\tx\tB-en-new\tB-de-new\tB-ru\n"
      "C\tx\tC-en\t\tC-ru\n");
  LocalizationParser::Merge(result, table);
  ASSERT_EQ(result.size(), 2u);
  EXPECT_EQ(result[0].Name, "English");  // in the first table's order
  EXPECT_EQ(result[1].Name, "German");
  EXPECT_EQ(Term(result, 0, "A"), "A-en");
  EXPECT_EQ(Term(result, 0, "B"), "B-en-new");
  EXPECT_EQ(Term(result, 1, "B"), "B-de-new");
  EXPECT_EQ(Term(result, 1, "C"), "");  // an empty cell replaces too
}

TEST(LocalizationParser, ProblemsNameTheLineAndTheKey) {
  const auto problems = LocalizationParser::Problems(
      "Key\tEnglish\tGerman\n"
      "Good\tyes\tja\n"
      "Short\tonly\n"
      "Good\tagain\twieder\n"
      "Blank\t \tleer\n",
      "Texts.tsv");
  const std::vector<std::string> expected = {
      "Texts.tsv:3: \"Short\": 1 texts for 2 languages",
      "Texts.tsv:4: \"Good\": key repeated",
      "Texts.tsv:5: \"Blank\": empty text in column 2",
  };
  EXPECT_EQ(problems, expected);
  EXPECT_EQ(LocalizationParser::Problems("Key\n", "Empty.tsv"),
            std::vector<std::string>{"Empty.tsv:1: the header names no language"});
}

}  // namespace
