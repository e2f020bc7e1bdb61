#include "game/framework/events/AnalyticsRecords.hpp"

#include <utility>

AnalyticsParameterRegistered::AnalyticsParameterRegistered(std::string name, std::function<std::string()> valueFunc)
    : Name(std::move(name)), ValueFunc(std::move(valueFunc)) {}

AnalyticsEventInvoked::AnalyticsEventInvoked(std::string eventId, AnalyticsParameterList parameters)
    : EventId(std::move(eventId)), Parameters(std::move(parameters)) {}

DailyActivityDetected::DailyActivityDetected(bool isFirstDailySession, int consecutiveDaysCount)
    : IsFirstDailySession(isFirstDailySession), ConsecutiveDaysCount(consecutiveDaysCount) {}
