#pragma once
#include <fmt/format.h>

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "game/services/localization/Language.hpp"

// Every text the player sees, by key, in the current language. The tables are the tab-separated
// text resources (".tsv") of the folder ResourcesFolder, read at the first lookup: ordered by
// name, descending, the first is parsed and each further one merged into it (so a table whose name
// sorts lower overrides one that sorts higher, and only languages in every table remain). The
// current language is the device's (see Localization::DeviceLanguage) when a column has its name,
// else the first column. A missing or empty entry shows the key itself.
class LocalizationManager {
 public:
  static constexpr const char* ResourcesFolder = "localization";

  // The current language's text, or the key when it has none (or an empty one).
  static std::string Localize(const std::string& key);
  // Localize(key) read as a JSON array of strings; a one-element array holding the key when the
  // entry is missing, not such an array, or an empty one.
  static std::vector<std::string> LocalizeArray(const std::string& key);
  static std::string GetCurrentLanguage();
  static std::vector<std::string> GetSupportedLanguages();
  // Makes the language at `index` (in GetSupportedLanguages order) current and publishes
  // LocalizationChanged. An index outside the languages changes nothing and publishes nothing.
  static void SetLanguage(int index);

  // The localised text of `key` used as a format with "{0}"-style placeholders; the key itself
  // when the text is not a valid format for these arguments. A table's formats that would pad or
  // extend a text beyond a few dozen characters are refused when the table loads (one line names
  // the key and the language), and any such format reaching here gives the fallback, so what a
  // format produces stays small.
  template <class... Args>
  static std::string Format(const std::string& key, Args&&... args) {
    return FormatText(Localize(key), key, std::forward<Args>(args)...);
  }
  // An already localised format; `fallback` when it is not a valid format for these arguments.
  template <class... Args>
  static std::string FormatText(const std::string& format, const std::string& fallback, Args&&... args) {
    if (!IsSafeFormat(format)) return fallback;
    try {
      return fmt::format(fmt::runtime(format), std::forward<Args>(args)...);
    } catch (const fmt::format_error&) {
      return fallback;
    }
  }

  // Forgets the loaded tables, so the next lookup reads them again. Test hook.
  static void ResetForTests();

 private:
  static bool IsSafeFormat(const std::string& format);
  static void EnsureInitialized();
  static void Initialize();

  static inline bool isInitialized = false;
  static inline std::vector<Localization::Internal::Language> languages;
  static inline std::size_t currentLanguage = 0;  // index into languages
};
