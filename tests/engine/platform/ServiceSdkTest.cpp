#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform/services/LocalAnalyticsSdk.hpp"
#include "engine/platform/services/LocalAttributionSdk.hpp"
#include "engine/store/Store.hpp"
#include "tests/support/TempFolder.hpp"

namespace {

class TempFolder : public ::testing::Test {
 protected:
  void SetUp() override { dir = TestSupport::MakeTempFolder("service-sdk-test"); }
  void TearDown() override { std::filesystem::remove_all(dir); }
  std::filesystem::path dir;
};

using LocalAnalyticsSdkTest = TempFolder;

TEST_F(LocalAnalyticsSdkTest, WithoutBuildingNothingIsKeptAndNoFileIsMade) {
  {
    Engine::Analytics::LocalAnalyticsSdk sdk(dir / "analytics.db");
    sdk.Build({}, "");  // no key: it does not start
    sdk.LogEvent("LevelStarted", {{"LevelIndex", "0"}});
    sdk.Update(10.0f);
    sdk.Flush();
    EXPECT_FALSE(sdk.IsBuilt());
  }
  EXPECT_TRUE(std::filesystem::is_empty(dir));
}

TEST_F(LocalAnalyticsSdkTest, BuiltItWritesEventsOnTimeAndLogsThemAtVerboseLevel) {
  std::vector<std::string> lines;
  Engine::Analytics::LocalAnalyticsSdk sdk(dir / "analytics.db", {.batchSize = 100, .maxEntries = 1000},
                                           [] { return 42; });
  sdk.log = [&](Engine::Analytics::LogLevel, const std::string& line) { lines.push_back(line); };
  sdk.SetVersionName("1.2.3");
  Engine::Analytics::BuilderOptions options;
  options.logging = true;
  options.logLevel = Engine::Analytics::LogLevel::Verbose;
  sdk.Build(options, "key");
  ASSERT_TRUE(sdk.IsBuilt());
  sdk.LogEvent("LevelStarted", {{"LevelIndex", "3"}, {"Currency", "7"}});
  EXPECT_EQ(sdk.Log()->Pending(), 1u);
  sdk.Update(Engine::Analytics::LocalAnalyticsSdk::FlushSeconds / 2);
  EXPECT_EQ(sdk.Log()->Pending(), 1u);
  sdk.Update(Engine::Analytics::LocalAnalyticsSdk::FlushSeconds / 2);
  EXPECT_EQ(sdk.Log()->Pending(), 0u) << "a pending batch goes out after a few seconds";

  const auto entries = sdk.Log()->ReadAll();
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].unixMillis, 42);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[0].find("1.2.3"), std::string::npos);
  EXPECT_EQ(lines[0].find("key"), std::string::npos) << "the key is never logged";
  EXPECT_EQ(lines[1], "LevelStarted LevelIndex=3 Currency=7");
}

class RecordingListener : public Engine::Attribution::ConversionListener {
 public:
  std::vector<std::string> calls;
  void OnConversionDataSuccess(const std::string& data) override { calls.push_back("conversion " + data); }
  void OnConversionDataFail(const std::string& error) override { calls.push_back("conversion failed " + error); }
  void OnAppOpenAttribution(const std::string& data) override { calls.push_back("open " + data); }
  void OnAppOpenAttributionFailure(const std::string& error) override { calls.push_back("open failed " + error); }
};

class LocalAttributionSdkTest : public ::testing::Test {
 protected:
  std::unique_ptr<Engine::Store> store = Engine::Store::OpenInMemory();
  RecordingListener listener;
  int made = 0;

  std::unique_ptr<Engine::Attribution::LocalAttributionSdk> Started() {
    auto sdk = std::make_unique<Engine::Attribution::LocalAttributionSdk>(
        store.get(), [this] { return "install-" + std::to_string(++made); });
    sdk->Init("dev-key", "", &listener);
    sdk->Start();
    return sdk;
  }
  static nlohmann::json Data(const std::string& call, const std::string& prefix) {
    EXPECT_EQ(call.rfind(prefix, 0), 0u) << call;
    return nlohmann::json::parse(call.substr(prefix.size()));
  }
};

TEST_F(LocalAttributionSdkTest, EveryInstallIsOrganicWithAnIdKeptAcrossStarts) {
  auto first = Started();
  EXPECT_TRUE(listener.calls.empty()) << "callbacks come from Update, on the main thread";
  first->Update(0.0f);
  ASSERT_EQ(listener.calls.size(), 1u);
  const auto firstData = Data(listener.calls[0], "conversion ");
  EXPECT_EQ(firstData["status"], "Organic");
  EXPECT_EQ(firstData["isFirstLaunch"], true);
  EXPECT_EQ(firstData["installId"], "install-1");
  EXPECT_EQ(store->GetString(Engine::Attribution::LocalAttributionSdk::InstallIdKey), "install-1");

  listener.calls.clear();
  auto second = Started();
  second->Update(0.0f);
  ASSERT_EQ(listener.calls.size(), 1u);
  const auto secondData = Data(listener.calls[0], "conversion ");
  EXPECT_EQ(secondData["isFirstLaunch"], false);
  EXPECT_EQ(secondData["installId"], "install-1");
  EXPECT_EQ(made, 1);
}

TEST_F(LocalAttributionSdkTest, WithoutAKeyItNeverStarts) {
  Engine::Attribution::LocalAttributionSdk sdk(store.get());
  sdk.Init("", "", &listener);
  sdk.Start();
  sdk.OpenDeepLink("snackasaurus://open?level=3");
  sdk.Update(0.0f);
  EXPECT_FALSE(sdk.IsStarted());
  EXPECT_TRUE(listener.calls.empty());
  EXPECT_FALSE(store->HasKey(Engine::Attribution::LocalAttributionSdk::InstallIdKey));
}

TEST_F(LocalAttributionSdkTest, DeepLinksArriveAsAttributionsWithTheirDecodedQuery) {
  auto sdk = std::make_unique<Engine::Attribution::LocalAttributionSdk>(store.get());
  sdk->OpenDeepLink("snackasaurus://open?campaign=winter%20sale&level=3&note=%22%7D%2C+x#top");  // before the start
  sdk->Init("dev-key", "", &listener);
  sdk->Start();
  sdk->OpenDeepLink("not a link");
  sdk->Update(0.0f);
  ASSERT_EQ(listener.calls.size(), 3u);
  const auto open = Data(listener.calls[1], "open ");
  EXPECT_EQ(open["link"], "snackasaurus://open?campaign=winter%20sale&level=3&note=%22%7D%2C+x#top");
  EXPECT_EQ(open["campaign"], "winter sale");
  EXPECT_EQ(open["level"], "3");
  EXPECT_EQ(open["note"], "\"}, x");
  EXPECT_EQ(listener.calls[2].rfind("open failed ", 0), 0u) << listener.calls[2];
}

TEST(LinkParametersTest, ReadsOnlyWhatIsALink) {
  using Engine::Attribution::LocalAttributionSdk;
  using Pairs = std::vector<std::pair<std::string, std::string>>;
  EXPECT_EQ(LocalAttributionSdk::LinkParameters("https://example.org/x?a=1&b&=c&&d=%41%4"),
            (Pairs{{"a", "1"}, {"b", ""}, {"", "c"}, {"d", "A%4"}}));
  EXPECT_EQ(LocalAttributionSdk::LinkParameters("app://x"), Pairs{});
  for (const char* notLink : {"", "level=3", "?level=3", "1app://x", "app://x y", "app://x\n", "a b://x"})
    EXPECT_FALSE(LocalAttributionSdk::LinkParameters(notLink)) << notLink;
}

}  // namespace
