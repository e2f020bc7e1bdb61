#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.hpp"

struct LevelTransitionFinished;
struct AdFinished;

// Asks for an interstitial advert after a level transition, from the level index minLevelIndex on
// and only once its quiet time (timer, counted down in real time, independent of the time scale)
// has run out. Asking starts a quiet time of repeatedInterval; an interstitial that could not be
// shown clears it, so the next transition tries again; a watched rewarded advert keeps the next
// interstitial away for at least afterRewardedInterval.
class InterstitialAdPlacement : public Engine::Component {
 public:
  static constexpr const char* AdSourceId = "LevelTransition";

  int minLevelIndex = 4;                             // no interstitial before this 0-based level index
  float initialInterval = 30.0f;                     // seconds of quiet after start
  float repeatedInterval = 60.0f;                    // after an interstitial was requested or watched
  float afterRewardedInterval = 20.0f;               // after a watched rewarded advert
  std::vector<std::function<bool()>> holdBackWhile;  // set by the scene

  // Seconds left before an interstitial may be shown; it may go below zero.
  float Timer() const { return timer; }

  bool ShouldShow() const;
  void Show(const std::string& sourceId);

  void OnLevelTransitionFinished(const LevelTransitionFinished& record);
  void OnAdFinished(const AdFinished& record);

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  float timer = 0.0f;
};
