#include "game/services/daily/DailyActivityManager.hpp"

#include <chrono>

#include "engine/core/Routine.hpp"
#include "engine/core/Time.hpp"
#include "game/framework/events/AnalyticsRecords.hpp"
#include "game/framework/save/Prefs.hpp"

namespace {
// The earliest representable date: what a first start ever compares with.
constexpr const char* EarliestDate = "01/01/0001 00:00:00";

Engine::Routine DetectNextFrame(DailyActivityManager& manager) {
  co_await Engine::WaitForNextFrame();
  manager.DetectDailyActivity();
}
}  // namespace

DailyActivityManager::Detection DailyActivityManager::Detect(const std::optional<Engine::LocalDateTime>& last,
                                                             int storedCount, const Engine::LocalDateTime& now) {
  const std::chrono::sys_days today{now.Date()};
  if (!last) return {true, 0};
  const std::chrono::sys_days previous{last->Date()};
  if (previous == today) return {false, storedCount};
  if (previous + std::chrono::days{1} == today) return {true, storedCount + 1};
  // A gap of two days or more, or a date after today (the clock was set back): a new streak.
  return {true, 0};
}

void DailyActivityManager::Start() { StartRoutine(DetectNextFrame(*this)); }

void DailyActivityManager::DetectDailyActivity() {
  const int storedCount = Prefs::GetInt(ConsecutiveDaysKey, 0);
  const std::string stored = Prefs::GetString(LastSessionKey, EarliestDate);
  const Engine::LocalDateTime now = Engine::LocalDateTime::Of(Engine::Time::LocalNow());
  // An unreadable stored date (damaged, written by hand) is a first start with a fresh count.
  const Detection detection = Detect(Engine::LocalDateTime::ParseInvariantText(stored), storedCount, now);
  DailyActivityDetected(detection.isFirstDailySession, detection.consecutiveDaysCount).Invoke();
  Prefs::SetString(LastSessionKey, now.ToInvariantText());
  Prefs::SetInt(ConsecutiveDaysKey, detection.consecutiveDaysCount);
  Prefs::Save();
}
