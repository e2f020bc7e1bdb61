#pragma once
// Every record type of the game, and EventProcessed.
#include "game/framework/events/AdRecords.hpp"
#include "game/framework/events/AnalyticsRecords.hpp"
#include "game/framework/events/EventProcessed.hpp"
#include "game/framework/events/GameplayRecords.hpp"
#include "game/framework/events/InputRecords.hpp"
#include "game/framework/events/LevelFlowRecords.hpp"
#include "game/framework/events/MetaRecords.hpp"
#include "game/framework/events/SystemRecords.hpp"
