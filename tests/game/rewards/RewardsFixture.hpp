#pragma once
// Scenes for the rewards, the rating prompt and the template gameplay, headless, over the desktop
// advert SDK (see tests/support/AdvertSceneTest.hpp), with a log of the rewards' records.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/TestClock.hpp"
#include "engine/platform/ads/DesktopMediationSdk.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "game/framework/events/Records.hpp"
#include "game/scene/GameScene.hpp"
#include "game/scene/ads/AdsComposition.hpp"
#include "game/scene/rewards/RewardsComposition.hpp"
#include "game/scene/template/TemplateScene.hpp"
#include "tests/support/AdvertSceneTest.hpp"
#include "tests/support/RecordLog.hpp"
#include "tests/support/TestLevels.hpp"

class Item;
class Panel;

namespace RewardsTesting {

using Engine::Ads::AdFormat;
using Engine::Ads::DesktopMediationSdk;
using TestSupport::MakeLevel;

// The records of the rewards, the rating prompt and the level flow around them delivered while it
// lives, in delivery order.
class RecordLog : public TestSupport::RecordLog {
 public:
  RecordLog();
};

class RewardsTest : public TestSupport::AdvertSceneTest<RecordLog> {
 protected:
  void SetUp() override;
  void TearDown() override;

  // ComposeGame: the whole game (table, level flow, adverts, rewards) over the test SDK.
  // The template gameplay's scene over the test SDK.
  void ComposeTemplate();
  // Only the rewards' panels and their systems (no level flow, no adverts).
  void ComposeRewardsOnly();
  // The game's skin collection, as the economy's composition registers it.
  static void RegisterCollection();
  // The ids of the reward skins still locked, in collection order.
  static std::vector<std::string> LockedRewardSkins();
  // Ends the scene as a quit game does and drops the savable sets; the store stays. Compose again after.
  void Quit();

  // The answer to a request, as the advert provider would publish it.
  static void Answer(AdType type, AdResult result, const std::string& source) {
    AdFinished(type, result, source).Invoke();
  }

  static void SetSaved(int levelIndex, int currency, int rewardProgress);
  // What the store holds for the game state, read again from the store itself.
  static int StoredRewardProgress();
  static int StoredCurrency();

  void FindParts() override;

  AdsSceneParts ads;
  RewardsSceneParts rewards;
  TemplateSceneParts templ;
  const StoreSettings store{"https://store.example.org/snackasaurus"};
};

}  // namespace RewardsTesting
