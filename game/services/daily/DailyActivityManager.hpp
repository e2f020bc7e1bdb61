#pragma once
#include <optional>
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/LocalDate.hpp"

// At every start of the game, one frame after its first, compares today's local calendar date
// with the date of the previous start and announces DailyActivityDetected: the first start of a
// day or not, and the number of consecutive days after the first on which the game was started.
// It keeps nothing in memory; the two values live under plain keys of the store, flushed at once
// so that a crash later in the session does not count the day again.
class DailyActivityManager : public Engine::Component {
 public:
  static constexpr const char* LastSessionKey = "LastSession";
  static constexpr const char* ConsecutiveDaysKey = "ConsecutiveDaysCount";

  struct Detection {
    bool isFirstDailySession = false;
    int consecutiveDaysCount = 0;
  };
  // The rule itself: `last` is the stored date of the previous start (none when absent or
  // unreadable, which counts as a first start ever).
  static Detection Detect(const std::optional<Engine::LocalDateTime>& last, int storedCount,
                          const Engine::LocalDateTime& now);

  // Reads the store, publishes the record and stores now and the new count.
  void DetectDailyActivity();

 protected:
  void Start() override;
};
