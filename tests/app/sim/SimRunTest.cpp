#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app/snackasaurus/Options.hpp"
#include "app/snackasaurus/sim/LevelRun.hpp"
#include "app/snackasaurus/sim/SimContent.hpp"
#include "app/snackasaurus/sim/SimMode.hpp"
#include "app/snackasaurus/sim/SimReportPage.hpp"
#include "engine/store/Store.hpp"
#include "game/framework/save/TestHooks.hpp"
#include "game/gameplay/levels/CustomLevel.hpp"

namespace {

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

class SimRun : public ::testing::Test {
 protected:
  void TearDown() override {
    SaveSystem::Internal::ResetForTests();
    Engine::Store::SetDefault(nullptr);
  }

  // The shipped content, except the level list, which is `levels`.
  static Sim::SimContent ContentWith(std::vector<std::shared_ptr<CustomLevel>> levels) {
    Sim::SimContent content = Sim::SimContent::Load();
    content.levels = std::move(levels);
    return content;
  }

  static std::shared_ptr<CustomLevel> MuffinOntoMuffin() {
    auto level = std::make_shared<CustomLevel>();
    level->spawnType = SpawnType::ManagedSpawn;
    level->itemToWin = ItemType::CupCake;
    level->spawnTemplate = SpawnTemplate::oneRow_3max;
    level->StartItemsFloors = {Floor{{ItemType::Cookie, std::nullopt, ItemType::Muffin}}};
    level->orderSpamItems = {ItemType::Muffin};
    return level;
  }

  static std::string Sim(int first, int last, int runs, std::uint32_t seed, int jobs = 1,
                         const std::string& report = "") {
    Sim::SimRequest request;
    request.firstLevel = first;
    request.lastLevel = last;
    request.runs = runs;
    request.seed = seed;
    request.jobs = jobs;
    request.reportPath = report;
    std::ostringstream out;
    EXPECT_EQ(Sim::RunSim(request, out), 0);
    return out.str();
  }
  static std::string WithoutCpu(const std::string& text) { return text.substr(0, text.rfind("  cpu ")); }
};

TEST_F(SimRun, FingerSlidesTheWaitingItemOntoItsPartnerAndWinsWithOneLaunch) {
  // The muffin waits in the middle; its partner lies at the right. Only a slide to the right wins.
  const Sim::RunResult run = Sim::PlayLevel(ContentWith({MuffinOntoMuffin()}), 1, 3);
  EXPECT_TRUE(run.won);
  EXPECT_FALSE(run.lost);
  EXPECT_EQ(run.shots, 1);
  EXPECT_EQ(run.score, 20) << "one merge into a cupcake";
  EXPECT_GT(run.playSeconds, 0.0);
  EXPECT_LT(run.playSeconds, 10.0);
  EXPECT_GT(run.simulatedSeconds, run.playSeconds) << "the table was laid before the play request";
}

TEST_F(SimRun, ShotLimitedLevelWithNothingToMatchIsLostOnItsOnlyShot) {
  auto level = MuffinOntoMuffin();
  level->numberOfShots = 1;
  level->orderSpamItems = {ItemType::Donut};  // nothing on the table is a donut
  const Sim::RunResult run = Sim::PlayLevel(ContentWith({level}), 1, 3);
  EXPECT_FALSE(run.won);
  EXPECT_TRUE(run.lost);
  EXPECT_EQ(run.shots, 1);
}

TEST_F(SimRun, LaunchLimitEndsAnUnwinnableRun) {
  auto level = MuffinOntoMuffin();
  level->StartItemsFloors = {};
  level->orderSpamItems = {};
  level->itemToWin = ItemType::Pie;  // cookies and muffins on an empty table never get there
  Sim::RunLimits limits;
  limits.maxLaunches = 4;
  const Sim::RunResult run = Sim::PlayLevel(ContentWith({level}), 1, 3, limits);
  EXPECT_FALSE(run.won);
  EXPECT_FALSE(run.lost) << "a classic level is never lost";
  EXPECT_EQ(run.shots, 4);
}

TEST_F(SimRun, PrintsOneLinePerLevelAndASummaryAndTheSameSeedGivesTheSameOutput) {
  const std::string first = Sim(1, 3, 2, 11);
  const std::vector<std::string> lines = Lines(first);
  ASSERT_EQ(lines.size(), 4u) << first;
  const std::regex level(R"(level (\d+) +win +(\d+)%  shots +(\d+\.\d|-)  time +(\d+\.\d|-) s  score +(\d+|-))");
  for (int i = 0; i < 3; ++i) {
    std::smatch m;
    ASSERT_TRUE(std::regex_match(lines[i], m, level)) << lines[i];
    EXPECT_EQ(std::stoi(m[1]), i + 1);
    EXPECT_LE(std::stoi(m[2]), 100);
  }
  const std::regex summary(
      R"(summary  levels 1-3  runs 6  seed 11  win (\d+)%  worst level (\d+) \((\d+)%\)  game (\d+\.\d) s  \(shots, time, score: means over won runs\)  cpu (\d+\.\d\d) s  game-s per cpu-s (\d+)  wall (\d+\.\d\d) s)");
  std::smatch m;
  ASSERT_TRUE(std::regex_match(lines[3], m, summary)) << lines[3];
  EXPECT_GT(std::stod(m[4]), 0.0) << "game time was simulated";

  // Everything but the CPU figures comes from the seed alone, also after other runs in this process.
  const std::string again = Sim(1, 3, 2, 11);
  EXPECT_EQ(WithoutCpu(again), WithoutCpu(first));
}

TEST_F(SimRun, ParallelJobsPrintWhatOneJobPrints) {
  // Levels of different lengths and more runs than workers, so that each worker plays a different
  // sequence of runs than one process would.
  const std::string one = Sim(2, 5, 3, 5, 1);
  for (int jobs : {2, 5}) EXPECT_EQ(WithoutCpu(Sim(2, 5, 3, 5, jobs)), WithoutCpu(one)) << jobs << " jobs";
}

TEST_F(SimRun, ReportIsOneSelfContainedPageMarkingLevelsOutsideTheirBand) {
  const std::string path = ::testing::TempDir() + "sim-report.html";
  Sim(1, 2, 1, 11, 1, path);
  std::ifstream in(path);
  const std::string page((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::remove(path.c_str());
  EXPECT_TRUE(page.starts_with("<!DOCTYPE html>"));
  EXPECT_NE(page.find("<svg"), std::string::npos) << "the curve is drawn inline";
  for (const char* fetches : {"http", "src=", "<script", "<link", "url("})
    EXPECT_EQ(page.find(fetches), std::string::npos) << fetches;
  EXPECT_NE(page.find("<td>1</td>"), std::string::npos);
  EXPECT_NE(page.find("<td>2</td>"), std::string::npos);
}

TEST(SimReportPage, MarksExactlyTheLevelsOutsideTheirBand) {
  std::vector<Sim::LevelStats> levels;
  // Level 1 must be won at least 90 % of the time; later levels between 60 % and 85 %.
  for (auto [level, wins] : {std::pair{1, 8}, {2, 9}, {11, 9}, {12, 7}, {13, 5}}) {
    Sim::LevelStats s;
    s.level = level;
    for (int r = 0; r < 10; ++r) {
      Sim::RunResult run;
      run.won = r < wins;
      run.shots = 4;
      s.Add(run);
    }
    levels.push_back(s);
  }
  const std::string page = Sim::ReportPage(levels, 1);
  auto rowOf = [&](int level) {
    const std::size_t at = page.find("<td>" + std::to_string(level) + "</td>");
    return page.substr(page.rfind("<tr", at), at - page.rfind("<tr", at));
  };
  EXPECT_NE(rowOf(1).find("out"), std::string::npos);
  EXPECT_EQ(rowOf(2).find("out"), std::string::npos);
  EXPECT_NE(rowOf(11).find("out"), std::string::npos) << "90 % is too easy past the first ten";
  EXPECT_EQ(rowOf(12).find("out"), std::string::npos);
  EXPECT_NE(rowOf(13).find("out"), std::string::npos);
  EXPECT_NE(page.find("3 levels outside their target band"), std::string::npos);
}

}  // namespace

namespace {

// The same level played twice from the same seed moves every body through exactly the same poses,
// frame by frame: physics, spawning and the player are reproducible, so a run can be replayed.
TEST_F(SimRun, TheSameScriptedLevelPlayedTwiceGivesTheSameHashOfEveryBodysPose) {
  const Sim::SimContent content = Sim::SimContent::Load();
  Sim::RunLimits limits;
  limits.maxLaunches = 12;
  limits.maxPlaySeconds = 40.0;
  limits.hashPoses = true;
  const Sim::RunResult first = Sim::PlayLevel(content, 9, 77, limits);
  const Sim::RunResult second = Sim::PlayLevel(content, 9, 77, limits);
  const Sim::RunResult other = Sim::PlayLevel(content, 9, 78, limits);

  EXPECT_GT(first.shots, 3);
  EXPECT_GT(first.posesHashed, 1000);
  EXPECT_EQ(second.posesHashed, first.posesHashed);
  EXPECT_EQ(second.poseHash, first.poseHash);
  EXPECT_EQ(second.shots, first.shots);
  EXPECT_EQ(second.score, first.score);
  // The hash does see the bodies: another seed moves them otherwise.
  EXPECT_NE(other.poseHash, first.poseHash);
}

}  // namespace

namespace {

// A run without the screen-only work plays exactly the run with it: every body passes through the
// same poses, frame by frame, and the launches, score and outcome agree.
class ScreenOnlyWork : public ::testing::TestWithParam<int> {
 protected:
  void TearDown() override {
    SaveSystem::Internal::ResetForTests();
    Engine::Store::SetDefault(nullptr);
  }
};

TEST_P(ScreenOnlyWork, SkippingItChangesNothingInTheRun) {
  const Sim::SimContent content = Sim::SimContent::Load();
  Sim::RunLimits limits;
  limits.maxLaunches = 8;
  limits.maxPlaySeconds = 30.0;
  limits.hashPoses = true;
  limits.screenOnlyWork = true;
  const Sim::RunResult full = Sim::PlayLevel(content, GetParam(), 3, limits);
  limits.screenOnlyWork = false;
  const Sim::RunResult lean = Sim::PlayLevel(content, GetParam(), 3, limits);

  EXPECT_GT(full.shots, 0);
  EXPECT_GT(full.posesHashed, 500);
  EXPECT_EQ(lean.posesHashed, full.posesHashed);
  EXPECT_EQ(lean.poseHash, full.poseHash);
  EXPECT_EQ(lean.shots, full.shots);
  EXPECT_EQ(lean.score, full.score);
  EXPECT_EQ(lean.won, full.won);
  EXPECT_EQ(lean.lost, full.lost);
  EXPECT_EQ(lean.simulatedSeconds, full.simulatedSeconds);
}

// A plain level, a health level (the player taps the dinosaur) and a level of limited launches.
INSTANTIATE_TEST_SUITE_P(Levels, ScreenOnlyWork, ::testing::Values(5, 9, 21));

}  // namespace
