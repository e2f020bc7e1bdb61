#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "AdsFixture.hpp"
#include "engine/resources/ResourceError.hpp"
#include "engine/resources/Resources.hpp"
#include "game/services/keys/KeyManager.hpp"

namespace {
using namespace AdsTesting;
using KeyManagement::Internal::MobileKeyPair;
using KeyManagement::Internal::UniversalKey;

TEST(MobileKeyPairTest, ResolvesForThePlatformAndIsEmptyOffThePhones) {
  struct Case {
    const char* platform;
    MobileKeyPair pair;
    const char* expected;
  };
  const Case cases[] = {
      {"Android", {"droid", "apple"}, "droid"}, {"Android", {"", "apple"}, ""},  // no fallback to the other phone's
                                                                                 // value
      {"iOS", {"droid", "apple"}, "apple"},     {"iOS", {"droid", ""}, ""},          {"Linux", {"droid", "apple"}, ""},
      {"Web", {"droid", "apple"}, ""},          {"Windows", {"droid", "apple"}, ""}, {"macOS", {"droid", "apple"}, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(c.pair.KeyFor(c.platform), c.expected) << c.platform;
  EXPECT_EQ((MobileKeyPair{"droid", "apple"}.Key()), "") << "this build runs off the phones";
}

TEST(UniversalKeyTest, IsTheSameOnEveryPlatform) {
  const UniversalKey key{"everywhere"};
  EXPECT_EQ(key.Key(), "everywhere");
}

TEST(KeyManagerJsonTest, LeftOutValuesAreEmptyAndGivenOnesAreKept) {
  const auto keys = KeyManager::FromJson(nlohmann::json::parse(R"({
      "mediationSdk": { "key": "sdk" },
      "mediationRewarded": { "androidKey": "rewarded" },
      "attribution": { "key": null } })"),
                                         "KeyManagement/Test.json");
  EXPECT_EQ(keys->MediationSdk().Key(), "sdk");
  EXPECT_EQ(keys->MediationRewarded().KeyFor("Android"), "rewarded");
  EXPECT_EQ(keys->MediationRewarded().KeyFor("iOS"), "");
  EXPECT_EQ(keys->MediationInterstitial().KeyFor("Android"), "");
  EXPECT_EQ(keys->Attribution().Key(), "");
  EXPECT_EQ(keys->AnalyticsService().KeyFor("iOS"), "");
  EXPECT_EQ(keys->AppStoreAppId().Key(), "");
}

TEST(KeyManagerJsonTest, ABadFileIsRefusedNamingTheFileTheEntryAndTheProblem) {
  struct Case {
    const char* json;
    const char* entry;
    const char* problem;
  };
  const Case cases[] = {
      {R"([])", "asset", "expected an object"},
      {R"({"mediationSDK": {"key": "x"}})", "mediationSDK", "unknown entry"},  // misspelt: would switch ads off
      {R"({"mediationSdk": "x"})", "mediationSdk", "expected an object"},
      {R"({"mediationSdk": {"key": 5}})", "mediationSdk.key", "must be a text"},
      {R"({"mediationSdk": {"androidKey": "x"}})", "mediationSdk", "unknown member \"androidKey\""},
      {R"({"mediationRewarded": {"iosKey": "x"}})", "mediationRewarded", "unknown member \"iosKey\""},
  };
  for (const Case& c : cases) {
    try {
      KeyManager::FromJson(nlohmann::json::parse(c.json), "KeyManagement/Bad.json");
      ADD_FAILURE() << "accepted " << c.json;
    } catch (const Engine::ResourceError& e) {
      const std::string message = e.what();
      EXPECT_NE(message.find("KeyManagement/Bad.json"), std::string::npos) << message;
      EXPECT_NE(message.find(c.entry), std::string::npos) << message;
      EXPECT_NE(message.find(c.problem), std::string::npos) << message;
    }
  }
}

using ShippedKeysTest = AdsTest;

TEST_F(ShippedKeysTest, TheShippedAssetIsFoundOnceAndConfiguresTheAdvertsOfThePhones) {
  KeyManager::RegisterShipped();
  KeyManager::RegisterShipped();  // every scene composition asks again
  const KeyManager* keys = KeyManager::Instance();
  ASSERT_NE(keys, nullptr);
  EXPECT_FALSE(keys->MediationSdk().Key().empty());
  for (const char* phone : {"Android", "iOS"}) {
    EXPECT_FALSE(keys->MediationInterstitial().KeyFor(phone).empty()) << phone;
    EXPECT_FALSE(keys->MediationRewarded().KeyFor(phone).empty()) << phone;
  }
  EXPECT_TRUE(keys->MediationRewarded().Key().empty()) << "off the phones";
}

TEST_F(ShippedKeysTest, AKeyAssetRegisteredBeforeIsKept) {
  const auto own = RegisterKeys("own");
  KeyManager::RegisterShipped();
  EXPECT_EQ(KeyManager::Instance(), own.get());
}

}  // namespace
