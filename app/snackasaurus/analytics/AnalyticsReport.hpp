#pragma once
#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

#include "engine/store/EventLog.hpp"

namespace App {

// What a product owner asks of the analytics event log first: how often each event was sent,
// each level's starts and how they ended (completed, failed, exited), and for each advert
// placement how often its lure was shown, an advert asked for and watched to its end.
std::string FormatAnalyticsReport(const std::vector<Engine::EventLog::Entry>& entries);

// `snackasaurus analytics [--data-dir DIR]`: reads the event log beside the saved game in `dataDir`
// (the default save folder when empty) and prints the report; 1, with the reason in the log, when
// there is no log there.
int RunAnalyticsReport(const std::string& dataDir, std::ostream& out);

}  // namespace App
