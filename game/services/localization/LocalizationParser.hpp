#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "game/services/localization/Language.hpp"

namespace Localization::Internal {

// Reads the tab-separated localisation tables.
//
// Lines are split at line feeds, blank lines dropped. The first line is the header: its first cell
// (the key column's title) is ignored, every further cell, trimmed, names one language. Each
// further line is a key (first cell, trimmed) and its text per language (cell j + 1, trimmed, with
// every backslash-n turned into a line feed). Cells beyond the languages are ignored; a short line
// gives no entry to the languages it does not reach; an empty cell gives an empty entry. A key
// repeated within one table keeps its last line, as a later table's entry replaces an earlier one.
class LocalizationParser {
 public:
  static constexpr char Separator = '\t';

  static std::vector<Language> Parse(std::string_view table);

  // Merges a newly parsed table into the result so far: only languages present in both stay (in
  // the result's order, names compared exactly); the new table's entries replace entries of the
  // same key.
  static void Merge(std::vector<Language>& result, const std::vector<Language>& table);

  // What is wrong with a table, one message per problem, each naming the line: a header without
  // languages, a repeated key, a line with fewer texts than languages, an empty text. The game
  // reads such tables anyway (falling back to keys); this is for checking shipped content.
  static std::vector<std::string> Problems(std::string_view table, std::string_view fileName);
};

}  // namespace Localization::Internal
