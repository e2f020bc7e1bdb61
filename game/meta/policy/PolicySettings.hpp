#pragma once
#include <nlohmann/json_fwd.hpp>

#include <string>

// Where the privacy policy, the terms of service and the support address live: settings in
// data/settings/policy.json, checked when loaded.
struct PolicySettings {
  static constexpr const char* ResourcePath = "settings/policy.json";

  std::string PrivacyPolicyUrl;  // an https link
  std::string TermsUrl;          // an https link
  std::string SupportEmail;      // an address for "mailto:"

  // Throws Engine::ResourceError naming the source, the entry and what is wrong.
  static PolicySettings FromJson(const nlohmann::json& json, const std::string& source);
  static PolicySettings Load();
};
