#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/store/EventLog.hpp"
#include "tests/support/TempFolder.hpp"

namespace {

class EventLogTest : public ::testing::Test {
 protected:
  void SetUp() override { dir = TestSupport::MakeTempFolder("event-log-test"); }
  void TearDown() override { std::filesystem::remove_all(dir); }
  std::filesystem::path File() const { return dir / "analytics.db"; }

  std::vector<Engine::EventLog::Entry> ReadBack() const {
    std::string why;
    auto reader = Engine::EventLog::OpenForReading(File(), why);
    EXPECT_NE(reader, nullptr) << why;
    return reader ? reader->ReadAll() : std::vector<Engine::EventLog::Entry>{};
  }

  std::filesystem::path dir;
};

TEST_F(EventLogTest, AppendsReachTheFileInBatchesWithTheirParametersInOrder) {
  auto log = Engine::EventLog::Open(File(), {.batchSize = 3, .maxEntries = 100});
  log->Append("LevelStarted", {{"LevelIndex", "0"}, {"Currency", "10"}}, 1000);
  log->Append("LevelFinished", {{"LevelIndex", "0"}, {"LevelResult", "Completed"}, {"TotalScore", "120"}}, 2000);
  EXPECT_EQ(log->Pending(), 2u);
  EXPECT_TRUE(ReadBack().empty()) << "nothing is written before the batch is full";

  log->Append("ReviveUsed", {}, 3000);  // the third fills the batch
  EXPECT_EQ(log->Pending(), 0u);
  const auto entries = ReadBack();
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].name, "LevelStarted");
  EXPECT_EQ(entries[0].unixMillis, 1000);
  EXPECT_EQ(entries[1].parameters,
            (Engine::EventLog::Parameters{{"LevelIndex", "0"}, {"LevelResult", "Completed"}, {"TotalScore", "120"}}));
  EXPECT_TRUE(entries[2].parameters.empty());
  EXPECT_LT(entries[0].sequence, entries[1].sequence);
}

TEST_F(EventLogTest, ClosingWritesWhatIsPendingAndEachOpeningIsANewSession) {
  std::int64_t firstSession = 0;
  {
    auto log = Engine::EventLog::Open(File());
    firstSession = log->Session();
    log->Append("A", {}, 1);
  }
  {
    auto log = Engine::EventLog::Open(File());
    EXPECT_GT(log->Session(), firstSession);
    log->Append("B", {}, 2);
  }
  const auto entries = ReadBack();
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].session, firstSession);
  EXPECT_NE(entries[1].session, firstSession);
}

TEST_F(EventLogTest, StaysWithinItsBoundDroppingTheOldestEntriesAndTheirParameters) {
  {
    auto log = Engine::EventLog::Open(File(), {.batchSize = 4, .maxEntries = 10});
    for (int i = 0; i < 25; ++i) log->Append("E" + std::to_string(i), {{"i", std::to_string(i)}}, i);
  }
  const auto entries = ReadBack();
  ASSERT_EQ(entries.size(), 10u);
  EXPECT_EQ(entries.front().name, "E15");
  EXPECT_EQ(entries.back().name, "E24");
  for (const auto& entry : entries) {
    ASSERT_EQ(entry.parameters.size(), 1u);
    EXPECT_EQ("E" + entry.parameters[0].second, entry.name);
  }
}

TEST_F(EventLogTest, StoresAnyTextAsItIs) {
  const std::string quoted = "'); DROP TABLE events; --";
  const std::string unicode = "Пирог \"x\"\n";
  {
    auto log = Engine::EventLog::Open(File());
    log->Append(quoted, {{quoted, unicode}, {"", ""}}, 0);
  }
  const auto entries = ReadBack();
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].name, quoted);
  EXPECT_EQ(entries[0].parameters, (Engine::EventLog::Parameters{{quoted, unicode}, {"", ""}}));
}

TEST_F(EventLogTest, AReaderSeesWhatWasWrittenWhileTheGameKeepsTheLogOpen) {
  auto log = Engine::EventLog::Open(File());
  log->Append("A", {}, 1);
  ASSERT_TRUE(log->Flush());
  EXPECT_EQ(ReadBack().size(), 1u);
  log->Append("B", {}, 2);
  ASSERT_TRUE(log->Flush());
  EXPECT_EQ(ReadBack().size(), 2u);
}

TEST_F(EventLogTest, ADamagedFileIsKeptAsideAndAFreshLogStarted) {
  { std::ofstream(File()) << "this is not a database, only some text that is long enough to have a header"; }
  {
    auto log = Engine::EventLog::Open(File());
    log->Append("A", {}, 1);
  }
  EXPECT_EQ(ReadBack().size(), 1u);
  int aside = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir))
    if (entry.path().filename().string().find("analytics.db.unreadable-") == 0) ++aside;
  EXPECT_EQ(aside, 1);
}

TEST_F(EventLogTest, ReadingALogThatIsNotThereSaysSoAndCreatesNothing) {
  std::string why;
  EXPECT_EQ(Engine::EventLog::OpenForReading(File(), why), nullptr);
  EXPECT_NE(why.find("no event log"), std::string::npos) << why;
  EXPECT_FALSE(std::filesystem::exists(File()));
}

}  // namespace
