#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/platform/Platform.hpp"
#include "engine/resources/ResourceError.hpp"
#include "game/meta/policy/PolicySettings.hpp"

namespace {

nlohmann::json Settings(const std::string& policyUrl) {
  return {
      {"PrivacyPolicyUrl", policyUrl}, {"TermsUrl", "https://example.org/terms"}, {"SupportEmail", "help@example.org"}};
}

// The settings check and the gate that opens links agree: a link the settings accept always opens.
TEST(PolicySettingsTest, LinksTheUrlGateWouldRefuseAreRefusedWhenLoaded) {
  for (const std::string url :
       {std::string("https://example.org/\x7fpolicy"), std::string("https://example.org/\x01"),
        std::string("https://exa mple.org"), std::string("http://example.org"), std::string("https://")}) {
    SCOPED_TRACE(url);
    EXPECT_FALSE(Engine::Platform::IsOpenableURL(url));
    EXPECT_THROW(PolicySettings::FromJson(Settings(url), "settings/policy.json"), Engine::ResourceError);
  }
  const auto good = PolicySettings::FromJson(Settings("https://example.org/policy?x=1"), "settings/policy.json");
  EXPECT_TRUE(Engine::Platform::IsOpenableURL(good.PrivacyPolicyUrl));
}

}  // namespace
