#pragma once
#include <optional>

#include "engine/core/Scene.hpp"
#include "engine/math/Math.hpp"
#include "game/meta/policy/PolicySettings.hpp"
#include "game/meta/rating/StoreSettings.hpp"

class RewardPanel;
class CurrencyRewardSubpanel;
class CollectibleRewardSubpanel;
class RatePanel;
class RewardProgressBar;
namespace Engine {
class Transform;
}

// What the rewards composition may take from outside; by default the game's own settings.
struct RewardsSceneOptions {
  std::optional<PolicySettings> policy;  // the support address; when empty, data/settings/policy.json
  std::optional<StoreSettings> store;    // the web store page; when empty, data/settings/store.json
};

// The end of the level chain after the summary: the reward panel with its two rewards (a locked
// reward skin while any is left, else coins), the rating prompt, and the reward-progress meter on
// the home panel and on the summary; the summary then hands a full meter over to the reward panel,
// and no interstitial covers either prompt. The two prompts sit on a canvas of their own above the
// level-flow panels and below the adverts' one.
// Call it after the level-flow UI, the adverts and the economy (the collection must be registered).
void ComposeRewards(Engine::Scene& scene, const RewardsSceneOptions& options = {});

// The composed parts, found again (null when absent).
struct RewardsSceneParts {
  RewardPanel* reward = nullptr;
  CurrencyRewardSubpanel* currencyReward = nullptr;
  CollectibleRewardSubpanel* collectibleReward = nullptr;
  RatePanel* rate = nullptr;
  RewardProgressBar* homeMeter = nullptr;
  RewardProgressBar* summaryMeter = nullptr;
};
RewardsSceneParts FindRewardsSceneParts(const Engine::Scene& scene);

namespace RewardsUiOrder {
inline constexpr int PromptCanvas = 10;  // above the level-flow canvas (0), below the touch marker (100)
}

// A reward-progress meter (track, fill, percentage and a shaking gift) in a rectangle of the parent.
RewardProgressBar& ComposeRewardMeter(Engine::Scene& scene, Engine::Transform& parent, Engine::Vector2 anchor,
                                      Engine::Vector2 size, Engine::Vector2 position);
