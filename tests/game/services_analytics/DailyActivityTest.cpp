#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdlib>
#include <ctime>

#include "AnalyticsFixture.hpp"
#include "engine/core/LocalDate.hpp"
#include "engine/core/Time.hpp"
#include "game/framework/save/Prefs.hpp"
#include "game/services/daily/DailyActivityManager.hpp"

namespace AnalyticsTesting {
namespace {

using Engine::LocalDateTime;

LocalDateTime At(int year, int month, int day, int hour = 12) { return {year, month, day, hour, 0, 0}; }

TEST(DailyActivityRuleTest, CountsConsecutiveCalendarDays) {
  struct Case {
    const char* what;
    std::optional<LocalDateTime> last;
    int stored;
    LocalDateTime now;
    bool first;
    int count;
  };
  const Case cases[] = {
      {"first start ever", std::nullopt, 0, At(2026, 12, 17), true, 0},
      {"the earliest date (the default)", At(1, 1, 1, 0), 0, At(2026, 12, 17), true, 0},
      {"same day, earlier", At(2026, 12, 17, 0), 4, At(2026, 12, 17, 23), false, 4},
      {"next day", At(2026, 12, 17, 23), 0, At(2026, 12, 18, 0), true, 1},
      {"next day again", At(2026, 12, 18), 1, At(2026, 12, 19), true, 2},
      {"a day skipped", At(2026, 12, 17), 5, At(2026, 12, 19), true, 0},
      {"a date in the future (clock set back)", At(2026, 12, 18), 5, At(2026, 12, 17), true, 0},
      {"month boundary", At(2026, 11, 30), 2, At(2026, 12, 1), true, 3},
      {"year boundary", At(2026, 12, 31, 23), 9, At(2027, 1, 1, 1), true, 10},
      {"leap day", At(2028, 2, 28), 0, At(2028, 2, 29), true, 1},
      {"past a leap day", At(2028, 2, 29), 1, At(2028, 3, 1), true, 2},
      {"no leap day in 2027", At(2027, 2, 28), 1, At(2027, 3, 1), true, 2},
  };
  for (const Case& c : cases) {
    const auto got = DailyActivityManager::Detect(c.last, c.stored, c.now);
    EXPECT_EQ(got.isFirstDailySession, c.first) << c.what;
    EXPECT_EQ(got.consecutiveDaysCount, c.count) << c.what;
  }
}

TEST(LocalDateTimeTest, TheStoredFormatReadsBackAndRefusesAnythingElse) {
  const LocalDateTime date{2026, 12, 17, 17, 54, 50};
  EXPECT_EQ(date.ToInvariantText(), "12/17/2026 17:54:50");
  EXPECT_EQ(LocalDateTime::ParseInvariantText("12/17/2026 17:54:50"), date);
  EXPECT_EQ(LocalDateTime::ParseInvariantText("01/01/0001 00:00:00"), (LocalDateTime{1, 1, 1, 0, 0, 0}));
  for (const char* bad :
       {"", "garbage", "12/17/2026", "12/17/2026 17:54:50 ", "2026-12-17 17:54:50", "17/12/2026 17:54:50",
        "02/30/2027 10:00:00", "02/29/2027 10:00:00", "00/10/2026 10:00:00", "12/17/2026 24:00:00",
        "12/17/2026 17:60:00", "1a/17/2026 17:54:50", "12/17/0000 10:00:00", "12-17-2026 17:54:50"})
    EXPECT_FALSE(LocalDateTime::ParseInvariantText(bad)) << bad;
}

// Sets the process's time zone for one case (no zone database needed for these POSIX forms).
class TimeZone {
 public:
  explicit TimeZone(const char* zone) {
    if (const char* old = std::getenv("TZ")) previous = old;
    setenv("TZ", zone, 1);
    tzset();
  }
  ~TimeZone() {
    if (previous)
      setenv("TZ", previous->c_str(), 1);
    else
      unsetenv("TZ");
    tzset();
  }

 private:
  std::optional<std::string> previous;
};

TEST(LocalDateTimeTest, TheLocalDateComesFromThePlatformTimeZone) {
  using namespace std::chrono;
  const auto instant = sys_days{December / 31 / 2026} + hours{20};  // 20:00 UTC
  {
    TimeZone utc("UTC0");
    EXPECT_EQ(LocalDateTime::Of(instant), (LocalDateTime{2026, 12, 31, 20, 0, 0}));
  }
  {
    TimeZone tokyo("JST-9");
    EXPECT_EQ(LocalDateTime::Of(instant), (LocalDateTime{2027, 1, 1, 5, 0, 0}));
  }
  {
    TimeZone newYork("EST5");
    EXPECT_EQ(LocalDateTime::Of(instant), (LocalDateTime{2026, 12, 31, 15, 0, 0}));
  }
}

class DailyActivityTest : public AnalyticsTest {
 protected:
  void TearDown() override {
    Engine::Time::SetLocalNowForTests(std::nullopt);
    AnalyticsTest::TearDown();
  }
  // One start of the game at this local moment (UTC in these cases); the detected record.
  std::vector<std::shared_ptr<const DailyActivityDetected>> StartAt(std::chrono::system_clock::time_point now) {
    Engine::Time::SetLocalNowForTests(now);
    detected.clear();
    Orvel::Event<DailyActivityDetected>::AddListener(&Hear);
    scene = std::make_unique<Engine::Scene>();
    scene->CreateObject("Daily").AddComponent<DailyActivityManager>();
    Frames(1);
    EXPECT_TRUE(detected.empty()) << "detection waits one frame after the first";
    Frames(2);
    Orvel::Event<DailyActivityDetected>::RemoveListener(&Hear);
    return detected;
  }
  static void Hear(const DailyActivityDetected&) { detected.push_back(Orvel::Event<DailyActivityDetected>::Last()); }
  static inline std::vector<std::shared_ptr<const DailyActivityDetected>> detected;
  TimeZone utc{"UTC0"};
};

TEST_F(DailyActivityTest, StartsOnConsecutiveDaysAreCountedAndStoredFlushed) {
  using namespace std::chrono;
  const auto day = sys_days{December / 17 / 2026};
  auto first = StartAt(day + hours{17} + minutes{54} + seconds{50});
  ASSERT_EQ(first.size(), 1u);
  EXPECT_TRUE(first[0]->IsFirstDailySession);
  EXPECT_EQ(first[0]->ConsecutiveDaysCount, 0);
  EXPECT_EQ(Prefs::GetString(DailyActivityManager::LastSessionKey), "12/17/2026 17:54:50");

  auto again = StartAt(day + hours{23});
  ASSERT_EQ(again.size(), 1u);
  EXPECT_FALSE(again[0]->IsFirstDailySession);
  EXPECT_EQ(again[0]->ConsecutiveDaysCount, 0);

  auto next = StartAt(day + days{1} + hours{8});
  ASSERT_EQ(next.size(), 1u);
  EXPECT_TRUE(next[0]->IsFirstDailySession);
  EXPECT_EQ(next[0]->ConsecutiveDaysCount, 1);
  EXPECT_EQ(Prefs::GetInt(DailyActivityManager::ConsecutiveDaysKey), 1);
}

TEST_F(DailyActivityTest, AnUnreadableStoredDateIsAFirstSessionWithCountZero) {
  using namespace std::chrono;
  Prefs::SetString(DailyActivityManager::LastSessionKey, "17.12.2026 17:54");
  Prefs::SetInt(DailyActivityManager::ConsecutiveDaysKey, 6);
  auto got = StartAt(sys_days{December / 18 / 2026});
  ASSERT_EQ(got.size(), 1u);
  EXPECT_TRUE(got[0]->IsFirstDailySession);
  EXPECT_EQ(got[0]->ConsecutiveDaysCount, 0);
  EXPECT_EQ(Prefs::GetString(DailyActivityManager::LastSessionKey), "12/18/2026 00:00:00");
}

}  // namespace
}  // namespace AnalyticsTesting
