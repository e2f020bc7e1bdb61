#include "game/meta/policy/PolicySettings.hpp"

#include <nlohmann/json.hpp>

#include "engine/platform/Platform.hpp"
#include "engine/resources/ResourceError.hpp"
#include "engine/resources/Resources.hpp"

namespace {
[[noreturn]] void Fail(const std::string& source, const std::string& entry, const std::string& problem) {
  throw Engine::ResourceError(source + ": " + entry + ": " + problem);
}

std::string Text(const nlohmann::json& json, const char* key, const std::string& source) {
  if (!json.contains(key)) Fail(source, key, "missing");
  if (!json[key].is_string() || json[key].get<std::string>().empty()) Fail(source, key, "must be a non-empty text");
  const std::string value = json[key].get<std::string>();
  for (const char c : value)
    if (static_cast<unsigned char>(c) <= ' ' || c == 0x7f)
      Fail(source, key, "must not contain spaces or control characters");
  return value;
}

std::string HttpsUrl(const nlohmann::json& json, const char* key, const std::string& source) {
  std::string url = Text(json, key, source);
  // The gate that opens links must accept whatever the settings accept, or the button would do nothing.
  if (url.rfind("https://", 0) != 0 || !Engine::Platform::IsOpenableURL(url))
    Fail(source, key, "must be an https link");
  return url;
}
}  // namespace

PolicySettings PolicySettings::FromJson(const nlohmann::json& json, const std::string& source) {
  if (!json.is_object()) Fail(source, "settings", "expected an object");
  PolicySettings settings;
  settings.PrivacyPolicyUrl = HttpsUrl(json, "PrivacyPolicyUrl", source);
  settings.TermsUrl = HttpsUrl(json, "TermsUrl", source);
  settings.SupportEmail = Text(json, "SupportEmail", source);
  const auto at = settings.SupportEmail.find('@');
  if (at == std::string::npos || at == 0 || at + 1 == settings.SupportEmail.size() ||
      settings.SupportEmail.find_first_of("?&/:") != std::string::npos)
    Fail(source, "SupportEmail", "must be a plain e-mail address");
  return settings;
}

PolicySettings PolicySettings::Load() { return FromJson(Engine::Resources::LoadJson(ResourcePath), ResourcePath); }
