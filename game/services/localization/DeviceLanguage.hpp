#pragma once
#include <string>
#include <string_view>

namespace Localization {

// The device's language as an English language name ("German"), the way the table headers spell
// it: Engine::Platform::DeviceLanguage, which reads the locale environment and holds the one table of
// languages; the application may override it (its --language option), which wins over the
// environment. A language the platform does not know gives an empty name, which matches no column.
class DeviceLanguage {
 public:
  static std::string Name();

  // A language name ("German", case-insensitive), a code ("de") or a locale ("de_DE.UTF-8").
  // An empty text removes the override. Read when the localisation manager initialises.
  static void SetOverride(std::string_view nameOrLocale);

  // The English name for a locale or language code ("pt_BR.UTF-8" -> "Portuguese"); a known
  // language name in any case gives its usual spelling; anything else gives "".
  static std::string FromLocale(std::string_view locale);
};

}  // namespace Localization
