#include "game/services/localization/LocalizationParser.hpp"

#include <unordered_set>

namespace Localization::Internal {

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
  return s;
}

std::vector<std::string_view> Split(std::string_view s, char separator) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  for (size_t i = 0; i <= s.size(); ++i)
    if (i == s.size() || s[i] == separator) {
      parts.push_back(s.substr(start, i - start));
      start = i + 1;
    }
  return parts;
}

struct NumberedLine {
  size_t number;  // 1-based, in the file
  std::string_view text;
};

// Non-blank lines; a line holding only a carriage return (a CR LF file) counts as blank too.
std::vector<NumberedLine> Lines(std::string_view table) {
  std::vector<NumberedLine> lines;
  size_t number = 0;
  for (std::string_view line : Split(table, '\n')) {
    ++number;
    if (!Trim(line).empty()) lines.push_back({number, line});
  }
  return lines;
}

std::string Unescape(std::string_view cell) {
  std::string text;
  text.reserve(cell.size());
  for (size_t i = 0; i < cell.size(); ++i) {
    if (cell[i] == '\\' && i + 1 < cell.size() && cell[i + 1] == 'n') {
      text += '\n';
      ++i;
    } else {
      text += cell[i];
    }
  }
  return text;
}

}  // namespace

std::vector<Language> LocalizationParser::Parse(std::string_view table) {
  const auto lines = Lines(table);
  std::vector<Language> languages;
  if (lines.empty()) return languages;
  const auto header = Split(lines.front().text, Separator);
  for (size_t j = 1; j < header.size(); ++j) languages.push_back(Language{std::string(Trim(header[j])), {}});
  for (size_t n = 1; n < lines.size(); ++n) {
    const auto cells = Split(lines[n].text, Separator);
    const std::string key(Trim(cells.front()));
    for (size_t j = 0; j < languages.size() && j + 1 < cells.size(); ++j)
      languages[j].Terms[key] = Unescape(Trim(cells[j + 1]));
  }
  return languages;
}

void LocalizationParser::Merge(std::vector<Language>& result, const std::vector<Language>& table) {
  std::vector<Language> kept;
  for (Language& language : result) {
    for (const Language& other : table) {
      if (other.Name != language.Name) continue;
      for (const auto& [key, text] : other.Terms) language.Terms[key] = text;
      kept.push_back(std::move(language));
      break;
    }
  }
  result = std::move(kept);
}

std::vector<std::string> LocalizationParser::Problems(std::string_view table, std::string_view fileName) {
  std::vector<std::string> problems;
  const auto where = [&](size_t line) { return std::string(fileName) + ":" + std::to_string(line) + ": "; };
  const auto lines = Lines(table);
  if (lines.empty()) return {std::string(fileName) + ": empty table"};
  const size_t languageCount = Split(lines.front().text, Separator).size() - 1;
  if (languageCount == 0) problems.push_back(where(lines.front().number) + "the header names no language");
  std::unordered_set<std::string> keys;
  for (size_t n = 1; n < lines.size(); ++n) {
    const auto cells = Split(lines[n].text, Separator);
    const std::string key(Trim(cells.front()));
    const std::string at = where(lines[n].number) + "\"" + key + "\": ";
    if (key.empty()) problems.push_back(at + "empty key");
    if (!keys.insert(key).second) problems.push_back(at + "key repeated");
    if (cells.size() - 1 < languageCount)
      problems.push_back(at + std::to_string(cells.size() - 1) + " texts for " + std::to_string(languageCount) +
                         " languages");
    for (size_t j = 1; j < cells.size() && j <= languageCount; ++j)
      if (Trim(cells[j]).empty()) problems.push_back(at + "empty text in column " + std::to_string(j + 1));
  }
  return problems;
}

}  // namespace Localization::Internal
