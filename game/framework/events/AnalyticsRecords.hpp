#pragma once
#include <functional>
#include <map>
#include <string>

#include "game/framework/events/Event.hpp"

// Records of analytics and daily activity.

// A global analytics parameter and the function that yields its current value.
struct AnalyticsParameterRegistered : Orvel::Event<AnalyticsParameterRegistered> {
  const std::string Name;
  const std::function<std::string()> ValueFunc;

  AnalyticsParameterRegistered(std::string name, std::function<std::string()> valueFunc);

  static constexpr Orvel::RecordInfo Info = Orvel::PlainRecord("AnalyticsParameterRegistered");
};

// A serialised analytics event, ready for the analytics services.
struct AnalyticsEventInvoked : Orvel::Event<AnalyticsEventInvoked> {
  const std::string EventId;
  const std::map<std::string, std::string> Parameters;

  AnalyticsEventInvoked(std::string eventId, std::map<std::string, std::string> parameters);

  static constexpr Orvel::RecordInfo Info = Orvel::PlainRecord("AnalyticsEventInvoked");
};

// The game was started: whether it is the first start of the day and how many days in a row it was started.
struct DailyActivityDetected : Orvel::Event<DailyActivityDetected> {
  const bool IsFirstDailySession;
  const int ConsecutiveDaysCount;

  DailyActivityDetected(bool isFirstDailySession, int consecutiveDaysCount);

  static constexpr Orvel::RecordInfo Info = Orvel::AnalyticsEvent(
      "DailyActivityDetected", Orvel::Parameter<&DailyActivityDetected::IsFirstDailySession>("IsFirstDailySession"),
      Orvel::Parameter<&DailyActivityDetected::ConsecutiveDaysCount>("ConsecutiveDaysCount"));
};
