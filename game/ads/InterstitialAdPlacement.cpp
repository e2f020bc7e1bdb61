#include "game/ads/InterstitialAdPlacement.hpp"

#include <algorithm>

#include "engine/core/Time.hpp"
#include "game/framework/events/Records.hpp"
#include "game/framework/save/GameState.hpp"

void InterstitialAdPlacement::Awake() {
  timer = initialInterval;
  Orvel::Event<LevelTransitionFinished>::AddListener(this, &InterstitialAdPlacement::OnLevelTransitionFinished);
  Orvel::Event<AdFinished>::AddListener(this, &InterstitialAdPlacement::OnAdFinished);
}

void InterstitialAdPlacement::OnDestroy() {
  Orvel::Event<LevelTransitionFinished>::RemoveListener(this, &InterstitialAdPlacement::OnLevelTransitionFinished);
  Orvel::Event<AdFinished>::RemoveListener(this, &InterstitialAdPlacement::OnAdFinished);
}

// Real time: the slow motion of a win item must not stretch the quiet time.
void InterstitialAdPlacement::Update() { timer -= Engine::Time::UnscaledDeltaTime(); }

bool InterstitialAdPlacement::ShouldShow() const {
  for (const auto& heldBack : holdBackWhile)
    if (heldBack && heldBack()) return false;
  return GameState::Default().Get<LevelIndexSavable>()->Value() >= minLevelIndex && timer <= 0.0f;
}

void InterstitialAdPlacement::Show(const std::string& sourceId) {
  timer = repeatedInterval;
  AdRequested(AdType::Interstitial, sourceId, false).Invoke();
}

void InterstitialAdPlacement::OnLevelTransitionFinished(const LevelTransitionFinished&) {
  if (ShouldShow()) Show(AdSourceId);
}

void InterstitialAdPlacement::OnAdFinished(const AdFinished& record) {
  if (record.AdType == AdType::Interstitial)
    timer = record.AdResult == AdResult::Watched ? std::max(timer, repeatedInterval) : 0.0f;
  else if (record.AdResult == AdResult::Watched)
    timer = std::max(timer, afterRewardedInterval);
}
