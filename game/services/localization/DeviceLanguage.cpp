#include "game/services/localization/DeviceLanguage.hpp"

#include <optional>

#include "engine/platform/Platform.hpp"

namespace Localization {

namespace {

std::optional<std::string>& Override() {
  static std::optional<std::string> value;
  return value;
}

}  // namespace

// The platform keeps the one table of languages; the localisation only asks it.
std::string DeviceLanguage::FromLocale(std::string_view locale) { return Engine::Platform::LanguageNamed(locale); }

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
  // The platform reads the locale environment (and its precedence) for everyone.
  const std::string device = Engine::Platform::DeviceLanguage();
  return device == "Unknown" ? "" : device;
}

}  // namespace Localization
