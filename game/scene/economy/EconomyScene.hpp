#pragma once
#include "engine/core/Scene.hpp"

class CurrencyCounter;
class CollectionPanel;
class CollectionPreviewGenerator;
class CollectibleUnlockedToast;
class GainCurrencyButton;
class ShopButtonNotification;
class UnlockRandomCollectibleButton;
namespace Engine {
class Button;
}

// The meta-game's economy as the scene editor would hold it: the collection asset with the skins'
// drawn pictures, the balance on the home panel and in the level summary's purse, the shop badge on
// the home panel's collection button, the collection panel (tabs, tiles, featured view, balance,
// unlock and gain buttons, back button), the unlock notice and the preview photographer.
// Call it after the UI composition.
struct EconomySceneParts {
  CurrencyCounter* homeBalance = nullptr;
  CurrencyCounter* summaryBalance = nullptr;
  CurrencyCounter* collectionBalance = nullptr;
  CollectionPanel* panel = nullptr;
  UnlockRandomCollectibleButton* unlock = nullptr;
  GainCurrencyButton* gain = nullptr;
  Engine::Button* back = nullptr;
  ShopButtonNotification* badge = nullptr;
  CollectibleUnlockedToast* toast = nullptr;
  CollectionPreviewGenerator* previews = nullptr;
};
EconomySceneParts ComposeEconomy(Engine::Scene& scene);
// The composed parts, found again (null when absent).
EconomySceneParts FindEconomySceneParts(const Engine::Scene& scene);
