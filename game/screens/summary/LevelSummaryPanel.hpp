#pragma once
#include <memory>

#include "engine/math/Math.hpp"
#include "engine/tween/Sequence.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "game/ui/Counter.hpp"
#include "game/ui/Panel.hpp"
#include "game/ui/UIAnimation.hpp"

struct LevelFinished;
struct AdFinished;

// Shown after a won level: turns the level's total score (the last ScoreAdded) into soft currency
// and reward progress, advances the saved level index once it has appeared, and offers to credit
// the currency a second time for a rewarded advert. Declining, or a watched advert, hides it and
// publishes LevelSummaryFinished, on which the transition runs. In a scene with a reward panel, a
// reward-progress meter full at that moment (its value for this level is final then) publishes
// RewardPanelRequested instead: the reward panel publishes LevelSummaryFinished when it closes.
//
// Timeline after the panel has appeared: the multiply button grows in (0.35 s) and takes touches;
// at 0.85 s the credits are made; the decline button fades in from 3.85 s and takes touches at 4.2 s.
class LevelSummaryPanel : public Panel {
 public:
  static constexpr const char* AdSourceId = "MultiplyCurrency";

  Engine::Ref<Engine::CanvasGroup> multiplyCurrencyButtonGroup;  // shown by scale
  Engine::Ref<Engine::Button> multiplyCurrencyButton;
  Engine::Ref<Engine::CanvasGroup> declineCurrencyButtonGroup;  // shown by opacity
  Engine::Ref<Engine::Button> declineCurrencyButton;
  // Reward progress per point of score, by the saved level index (the next level's, as a float).
  Engine::AnimationCurve scoreToRewardProgressMultiplierCurve;
  float scoreToCurrencyMultiplier = 0.1f;      // currency per point of score
  Engine::Ref<Counter> currencyCounter;        // the currency this level earns
  Engine::Ref<UIAnimation> currencyAnimation;  // played on every credit of currency
  // The scene holds a reward panel that answers RewardPanelRequested; without one a full meter
  // must not stop the way to the transition.
  bool handsOverToRewardPanel = false;
  static constexpr int FullRewardProgress = 100;

  static constexpr float conversionAnimationDelay = 0.5f;
  static constexpr float conversionAnimationDuration = 1.0f;
  static constexpr float buttonsAnimationDuration = 0.35f;
  static constexpr float declineAnimationDelay = 2.0f;

  void Show(bool shouldAnimate) override;

  void OnMultiplyCurrencyButtonClicked();
  void OnDeclineCurrencyClicked();
  void OnLevelFinished(const LevelFinished& record);
  void OnAdFinished(const AdFinished& record);

  // The currency a score earns: truncated toward zero after the multiplication.
  int CurrencyFor(int score) const;
  // The running conversion or multiply sequence, if any.
  const std::shared_ptr<Engine::Sequence>& CurrencySequence() const { return currencySequence; }

 protected:
  void Awake() override;
  void OnDestroy() override;
  void OnShow() override;
  void OnHide() override;

 private:
  static int LevelScore();
  void HideButtons();
  void ShowButtons();
  void AnimateConversion();
  void AnimateMultiplyCurrency();
  void Convert();
  void CreditCurrency();
  void Transition();

  std::shared_ptr<Engine::Sequence> currencySequence;
  bool converted = false;     // this summary's credits were made
  bool waitingForAd = false;  // the multiply advert was asked for and has not answered
  int credited = 0;           // currency this summary has credited so far
};
