#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "game/framework/events/Event.hpp"

// Records of analytics and daily activity.

// A global analytics parameter and the function that yields its current value.
struct AnalyticsParameterRegistered : Orvel::Event<AnalyticsParameterRegistered> {
  const std::string Name;
  const std::function<std::string()> ValueFunc;

  AnalyticsParameterRegistered(std::string name, std::function<std::string()> valueFunc);

  static constexpr Orvel::RecordInfo Info = Orvel::PlainRecord("AnalyticsParameterRegistered");
};

// Analytics parameters by name, in the order they are sent: the record's own, then the globals.
using AnalyticsParameterList = std::vector<std::pair<std::string, std::string>>;

// A serialised analytics event, ready for the analytics services.
struct AnalyticsEventInvoked : Orvel::Event<AnalyticsEventInvoked> {
  const std::string EventId;
  const AnalyticsParameterList Parameters;

  AnalyticsEventInvoked(std::string eventId, AnalyticsParameterList parameters);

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
