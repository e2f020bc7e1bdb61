#include "game/services/keys/KeyManager.hpp"

#include <nlohmann/json.hpp>

#include <map>

#include "engine/resources/ResourceError.hpp"
#include "engine/resources/Resources.hpp"

namespace {
using Json = nlohmann::json;

[[noreturn]] void Fail(const std::string& source, const std::string& entry, const std::string& problem) {
  throw Engine::ResourceError(source + ": " + entry + ": " + problem);
}

// Reads the named string members of one entry into `targets`; anything else in it is an error.
void ReadMembers(const Json& entry, const std::string& name, const std::map<std::string, std::string*>& targets,
                 const std::string& source) {
  if (!entry.is_object()) Fail(source, name, "expected an object");
  for (const auto& [member, value] : entry.items()) {
    const auto target = targets.find(member);
    if (target == targets.end()) Fail(source, name, "unknown member \"" + member + "\"");
    if (value.is_null()) continue;
    if (!value.is_string()) Fail(source, name + "." + member, "must be a text");
    *target->second = value.get<std::string>();
  }
}
}  // namespace

std::shared_ptr<KeyManager> KeyManager::FromJson(const nlohmann::json& json, const std::string& source) {
  if (!json.is_object()) Fail(source, "asset", "expected an object");
  auto keys = std::make_shared<KeyManager>();
  const std::map<std::string, UniversalKey*> universal{{"localizationGameSheet", &keys->localizationGameSheet},
                                                       {"mediationSdk", &keys->mediationSdk},
                                                       {"attribution", &keys->attribution},
                                                       {"appStoreAppId", &keys->appStoreAppId}};
  const std::map<std::string, MobileKeyPair*> pairs{{"analyticsService", &keys->analyticsService},
                                                    {"noAds", &keys->noAds},
                                                    {"mediationInterstitial", &keys->mediationInterstitial},
                                                    {"mediationRewarded", &keys->mediationRewarded}};
  for (const auto& [name, entry] : json.items()) {
    if (const auto u = universal.find(name); u != universal.end())
      ReadMembers(entry, name, {{"key", &u->second->key}}, source);
    else if (const auto p = pairs.find(name); p != pairs.end())
      ReadMembers(entry, name, {{"androidKey", &p->second->androidKey}, {"iOSKey", &p->second->iOSKey}}, source);
    else
      Fail(source, name, "unknown entry");
  }
  return keys;
}

void KeyManager::RegisterShipped() {
  if (!Engine::Resources::LoadAll<KeyManager>("").empty()) return;
  if (!Engine::Resources::Exists(ResourcesFolder)) return;
  for (const std::string& path : Engine::Resources::List(ResourcesFolder)) {
    constexpr std::string_view extension = ".json";
    if (path.size() <= extension.size() ||
        path.compare(path.size() - extension.size(), extension.size(), extension) != 0)
      continue;
    Engine::Resources::RegisterAsset(path.substr(0, path.size() - extension.size()),
                                     FromJson(Engine::Resources::LoadJson(path), path));
  }
}
