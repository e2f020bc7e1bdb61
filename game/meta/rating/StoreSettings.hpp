#pragma once
#include <nlohmann/json_fwd.hpp>

#include <string>

// Where the game's store page is for builds that have no store app (desktop, browser): a setting
// in data/settings/store.json, checked when loaded. Phones open the store app's own link instead.
struct StoreSettings {
  static constexpr const char* ResourcePath = "settings/store.json";

  std::string StorePageUrl;  // an https link

  // Throws Engine::ResourceError naming the source, the entry and what is wrong.
  static StoreSettings FromJson(const nlohmann::json& json, const std::string& source);
  static StoreSettings Load();
};
