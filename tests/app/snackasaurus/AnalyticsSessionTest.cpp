// A played session: the game's own first levels, played through the interface with the desktop
// advert, leave the designed analytics events with their parameters in the event log beside the
// saved game, and the report counts them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>

#include "app/snackasaurus/analytics/AnalyticsReport.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/TestClock.hpp"
#include "engine/log/Log.hpp"
#include "engine/platform/Platform.hpp"
#include "engine/platform/services/LocalAnalyticsSdk.hpp"
#include "engine/platform/services/ServiceSdkSystem.hpp"
#include "engine/resources/Resources.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "game/framework/events/Records.hpp"
#include "game/framework/save/GameState.hpp"
#include "game/framework/types/Collectible.hpp"
#include "game/gameplay/items/Item.hpp"
#include "game/meta/collection/Collection.hpp"
#include "game/scene/GameScene.hpp"
#include "game/scene/services/ServicesComposition.hpp"
#include "game/screens/home/HomePanel.hpp"
#include "game/screens/level/LevelPanel.hpp"
#include "game/screens/summary/LevelSummaryPanel.hpp"
#include "game/services/analytics/TemplateAnalyticsParameters.hpp"
#include "game/services/keys/KeyManager.hpp"
#include "tests/support/GameSceneTest.hpp"
#include "tests/support/RecordLog.hpp"
#include "tests/support/TempFolder.hpp"

namespace {

using Params = Engine::EventLog::Parameters;

// The levels' ends, counted to know when a level is over.
class SessionLog : public TestSupport::RecordLog {
 public:
  SessionLog() { Listen<LevelFinished>(); }
};

class AnalyticsSessionTest : public TestSupport::GameSceneTest<SessionLog> {
 protected:
  void SetUp() override {
    GameSceneTest::SetUp();
    clock.frameSeconds = 1.0f / 60.0f;
    Engine::Resources::ClearRegistryForTests();
    KeyManager::ResetForTests();  // the shipped keys: the desktop stands in for Android
    dir = TestSupport::MakeTempFolder("analytics-session");
    AcceptPolicyBefore();
  }
  void TearDown() override {
    scene.reset();
    KeyManager::ResetForTests();
    Engine::Resources::ClearRegistryForTests();
    GameSceneTest::TearDown();
    std::filesystem::remove_all(dir);
  }

  // The whole game over an analytics SDK that writes its event log into `dir`.
  void Compose() {
    sdk = std::make_shared<Engine::Analytics::LocalAnalyticsSdk>(dir / "analytics.db");
    addSystems = [this](Engine::Scene& s) { s.AddSystem<Engine::ServiceSdkSystem>(sdk, nullptr, nullptr); };
    ComposeGame();
  }
  int Finished() const { return log->Count<LevelFinished>(); }
  void ShootStraight() {
    ASSERT_TRUE(RunUntil([&] { return WaitingItem() && WaitingItem()->isOnFloor; }, 5.0f));
    Shoot(0.0f);
  }

  std::filesystem::path dir;
  std::shared_ptr<Engine::Analytics::LocalAnalyticsSdk> sdk;
};

// The parameters of the first logged event of this name, as a map (the order is checked apart).
std::map<std::string, std::string> First(const std::vector<Engine::EventLog::Entry>& entries, const std::string& name,
                                         int skip = 0) {
  for (const auto& entry : entries)
    if (entry.name == name && skip-- == 0) return {entry.parameters.begin(), entry.parameters.end()};
  ADD_FAILURE() << "no " << name << " in the log";
  return {};
}

TEST_F(AnalyticsSessionTest, APlayedSessionLeavesTheDesignedEventsAndTheReportCountsThem) {
  Compose();
  HomePanel* home = scene->FindObjectOfType<HomePanel>();
  ASSERT_TRUE(
      RunUntil([&] { return IsTouchable(home->content.Get()) && home->playButton->gameObject().ActiveSelf(); }, 5.0f));
  Frames(20);
  TapOn(*home->playButton.Get());
  ASSERT_TRUE(Orvel::Event<LevelStarted>::Last()) << "the level started";
  ShootStraight();  // the first level: straight ahead wins it
  ASSERT_TRUE(RunUntil([&] { return Finished() == 1; }, 15.0f));

  LevelSummaryPanel* summary = scene->FindObjectOfType<LevelSummaryPanel>();
  ASSERT_TRUE(RunUntil([&] { return IsTouchable(summary->multiplyCurrencyButtonGroup.Get()); }, 3.0f));
  TapOn(*summary->multiplyCurrencyButton.Get());  // the desktop advert plays for five seconds
  ASSERT_TRUE(
      RunUntil([&] { return IsTouchable(home->content.Get()) && home->playButton->gameObject().ActiveSelf(); }, 15.0f));
  TapOn(*home->playButton.Get());  // the second level, left at once through the back button
  LevelPanel* level = scene->FindObjectOfType<LevelPanel>();
  ASSERT_TRUE(RunUntil([&] { return IsTouchable(level->content.Get()); }, 3.0f));
  TapOn(*level->backButton.Get());
  ASSERT_TRUE(RunUntil([&] { return Finished() == 2; }, 3.0f));
  Frames(2);
  int unlocked = 0, counted = 0;
  for (const Collectible* skin : Collection::Instance()->Collectibles()) {
    if (skin->Type() == CollectibleType::None) continue;
    ++counted;
    unlocked += skin->IsUnlocked();
  }
  ASSERT_GT(counted, 0);
  const std::string expectedProgress = TemplateAnalyticsParameters::FormatUnlockProgress(unlocked, counted);
  scene.reset();  // the game quits: what is pending is written
  sdk.reset();

  std::string why;
  const auto log = Engine::EventLog::OpenForReading(dir / "analytics.db", why);
  ASSERT_NE(log, nullptr) << why;
  const auto entries = log->ReadAll();
  std::map<std::string, int> counts;
  for (const auto& entry : entries) ++counts[entry.name];
  EXPECT_EQ(counts["DailyActivityDetected"], 1);
  EXPECT_EQ(counts["LevelStarted"], 2);
  EXPECT_EQ(counts["LevelFinished"], 2);
  EXPECT_EQ(counts["AdRequested"], 1);
  EXPECT_EQ(counts["AdFinished"], 1);
  EXPECT_EQ(counts["ComboMultiplierChanged"] > 0, true);
  for (const auto& entry : entries) {
    EXPECT_NE(entry.name, "ScoreAdded") << "not a reported record";
    ASSERT_GE(entry.parameters.size(), 3u) << entry.name;
    const std::size_t n = entry.parameters.size();
    // The globals close every event, in their order, unless the record carries one itself.
    EXPECT_EQ(entry.parameters[n - 1].first, "UnlockProgress") << entry.name;
  }

  const auto daily = First(entries, "DailyActivityDetected");
  EXPECT_EQ(daily.at("IsFirstDailySession"), "true");
  EXPECT_EQ(daily.at("ConsecutiveDaysCount"), "0");
  EXPECT_EQ(First(entries, "LevelStarted").at("LevelIndex"), "0");
  const auto won = First(entries, "LevelFinished");
  EXPECT_EQ(won.at("LevelIndex"), "0");
  EXPECT_EQ(won.at("LevelResult"), "Completed");
  EXPECT_GT(std::stoi(won.at("TotalScore")), 0);
  EXPECT_EQ(won.at("UnlockProgress"), expectedProgress) << "the skins unlocked from the start count";
  const auto request = First(entries, "AdRequested");
  EXPECT_EQ(request.at("AdType"), "Rewarded");
  EXPECT_EQ(request.at("SourceId"), "MultiplyCurrency");
  const auto answer = First(entries, "AdFinished");
  EXPECT_EQ(answer.at("AdResult"), "Watched");
  EXPECT_EQ(answer.at("SourceId"), "MultiplyCurrency");
  EXPECT_GT(std::stoi(answer.at("Currency")), 0) << "credited before the advert was offered";
  const auto second = First(entries, "LevelStarted", 1);
  EXPECT_EQ(second.at("LevelIndex"), "1");
  const auto left = First(entries, "LevelFinished", 1);
  EXPECT_EQ(left.at("LevelIndex"), "1");
  EXPECT_EQ(left.at("LevelResult"), "Exited");

  const std::string report = App::FormatAnalyticsReport(entries);
  std::istringstream lines(report);
  std::map<std::string, std::string> rows;
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    std::string first;
    words >> first;
    std::string rest;
    std::getline(words, rest);
    rows[first] += rest;
  }
  EXPECT_NE(report.find("sessions"), std::string::npos) << report;
  EXPECT_EQ(rows["1"].substr(rows["1"].find_first_not_of(' ')), "1          1        0        0") << report;
  EXPECT_EQ(rows["2"].substr(rows["2"].find_first_not_of(' ')), "1          0        0        1") << report;
  EXPECT_NE(rows["MultiplyCurrency"].find("1         1        1        0          0"), std::string::npos) << report;
}

TEST(AnalyticsReportTest, SaysWhenThereIsNoLog) {
  std::ostringstream out;
  Engine::LogCapture capture;
  const std::string missing = (std::filesystem::temp_directory_path() / "no-such-snackasaurus-folder").string();
  EXPECT_EQ(App::RunAnalyticsReport(missing, out), 1);
  EXPECT_TRUE(capture.Contains("no event log")) << capture.Text();
  EXPECT_FALSE(std::filesystem::exists(missing));
  Engine::Store::SetDefaultFolder("");
}

}  // namespace
