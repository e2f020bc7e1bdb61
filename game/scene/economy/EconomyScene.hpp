#pragma once
#include "engine/core/Scene.hpp"

class CurrencyCounter;

// The meta-game's economy as the scene editor would hold it: the collection asset, the balance on
// the home panel and in the level summary's purse. Call it after the UI composition.
struct EconomySceneParts {
  CurrencyCounter* homeBalance = nullptr;
  CurrencyCounter* summaryBalance = nullptr;
};
EconomySceneParts ComposeEconomy(Engine::Scene& scene);
