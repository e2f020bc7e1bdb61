#include "game/meta/rating/StoreSettings.hpp"

#include <nlohmann/json.hpp>

#include "engine/platform/Platform.hpp"
#include "engine/resources/ResourceError.hpp"
#include "engine/resources/Resources.hpp"

StoreSettings StoreSettings::FromJson(const nlohmann::json& json, const std::string& source) {
  const auto fail = [&](const std::string& entry, const std::string& problem) {
    throw Engine::ResourceError(source + ": " + entry + ": " + problem);
  };
  if (!json.is_object()) fail("settings", "expected an object");
  if (!json.contains("StorePageUrl")) fail("StorePageUrl", "missing");
  if (!json["StorePageUrl"].is_string()) fail("StorePageUrl", "must be a text");
  StoreSettings settings;
  settings.StorePageUrl = json["StorePageUrl"].get<std::string>();
  if (settings.StorePageUrl.rfind("https://", 0) != 0 || !Engine::Platform::IsOpenableURL(settings.StorePageUrl))
    fail("StorePageUrl", "must be an https link without spaces or control characters");
  return settings;
}

StoreSettings StoreSettings::Load() { return FromJson(Engine::Resources::LoadJson(ResourcePath), ResourcePath); }
