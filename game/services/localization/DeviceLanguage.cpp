#include "game/services/localization/DeviceLanguage.hpp"

#include <cctype>
#include <cstdlib>
#include <optional>

namespace Localization {

namespace {

struct Known {
  const char* code;  // ISO 639-1
  const char* name;
};

constexpr Known KnownLanguages[] = {
    {"af", "Afrikaans"}, {"ar", "Arabic"},     {"eu", "Basque"},     {"be", "Belarusian"}, {"bg", "Bulgarian"},
    {"ca", "Catalan"},   {"zh", "Chinese"},    {"cs", "Czech"},      {"da", "Danish"},     {"nl", "Dutch"},
    {"en", "English"},   {"et", "Estonian"},   {"fo", "Faroese"},    {"fi", "Finnish"},    {"fr", "French"},
    {"de", "German"},    {"el", "Greek"},      {"he", "Hebrew"},     {"hi", "Hindi"},      {"hu", "Hungarian"},
    {"is", "Icelandic"}, {"id", "Indonesian"}, {"it", "Italian"},    {"ja", "Japanese"},   {"ko", "Korean"},
    {"lv", "Latvian"},   {"lt", "Lithuanian"}, {"nb", "Norwegian"},  {"nn", "Norwegian"},  {"no", "Norwegian"},
    {"pl", "Polish"},    {"pt", "Portuguese"}, {"ro", "Romanian"},   {"ru", "Russian"},    {"sr", "SerboCroatian"},
    {"hr", "SerboCroatian"}, {"sk", "Slovak"}, {"sl", "Slovenian"},  {"es", "Spanish"},    {"sv", "Swedish"},
    {"th", "Thai"},      {"tr", "Turkish"},    {"uk", "Ukrainian"},  {"vi", "Vietnamese"},
};

std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

std::optional<std::string>& Override() {
  static std::optional<std::string> value;
  return value;
}

std::string_view Variable(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::string_view(value) : std::string_view();
}

}  // namespace

std::string DeviceLanguage::FromLocale(std::string_view locale) {
  const std::string lower = Lower(locale);
  for (const Known& k : KnownLanguages)
    if (lower == Lower(k.name)) return k.name;
  // "de_DE.UTF-8@euro": the language is what comes before the territory, encoding and modifier.
  const size_t end = lower.find_first_of("_-.@");
  const std::string code = lower.substr(0, end);
  for (const Known& k : KnownLanguages)
    if (code == k.code) return k.name;
  return "";
}

void DeviceLanguage::SetOverride(std::string_view nameOrLocale) {
  if (nameOrLocale.empty())
    Override().reset();
  else
    Override() = std::string(nameOrLocale);
}

std::string DeviceLanguage::Name() {
  if (const auto& chosen = Override()) {
    const std::string known = FromLocale(*chosen);
    return known.empty() ? *chosen : known;
  }
  // The first variable that is set decides, as for the C library's message catalogues.
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const std::string_view value = Variable(variable);
    if (!value.empty()) return FromLocale(value);
  }
  return "";
}

}  // namespace Localization
