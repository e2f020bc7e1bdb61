#pragma once
#include <memory>
#include <vector>

#include "engine/tween/Sequence.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Text.hpp"
#include "game/meta/rewards/RewardSubpanel.hpp"
#include "game/ui/Panel.hpp"

struct RewardPanelRequested;
struct AdFinished;

// Turns a full reward-progress meter into a reward: offers the first available of its sub-panels
// and grants it after a rewarded advert ("Reward"); declining gives it up. Either way it then hides
// and publishes LevelSummaryFinished, so it stands between the level summary and the transition.
//
// The meter is spent (set to 0) only when the reward is granted or declined: quitting the game on
// this panel keeps the meter full, and the panel offers the reward again on the next start. With no
// sub-panel available the claim grants fallbackCurrencyReward coins instead of nothing.
//
// Timeline after the panel has appeared: the claim button grows in (0.35 s) and takes touches, the
// decline button fades in 2 s later (0.35 s). A failed or skipped advert brings both back at once.
class RewardPanel : public Panel {
 public:
  static constexpr const char* AdSourceId = "Reward";

  std::vector<Engine::Ref<RewardSubpanel>> subpanels;       // in order of preference
  Engine::Ref<Engine::CanvasGroup> claimRewardButtonGroup;  // shown by scale
  Engine::Ref<Engine::Button> claimRewardButton;
  Engine::Ref<Engine::CanvasGroup> declineRewardButtonGroup;  // shown by opacity
  Engine::Ref<Engine::Button> declineRewardButton;
  Engine::Ref<Engine::Text> subtitleLockedText;    // before the reward is granted
  Engine::Ref<Engine::Text> subtitleUnlockedText;  // after
  int fallbackCurrencyReward = 1000;
  static constexpr float buttonsAnimationDuration = 0.35f;
  static constexpr float declineAnimationDelay = 2.0f;
  static constexpr float fallbackRewardDuration = 2.0f;  // as long as the coins' own presentation

  void Show(bool shouldAnimate) override;

  void OnRewardPanelRequested(const RewardPanelRequested& record);
  void OnAdFinished(const AdFinished& record);
  void OnClaimRewardButtonClicked();
  void OnDeclineRewardButtonClicked();

  // The reward on offer; null when no sub-panel was available (the fallback coins are on offer).
  RewardSubpanel* CurrentSubpanel() const { return currentSubpanel.Get(); }
  // Shown and not yet closed (from Show until the hide has finished).
  bool IsOpen() const { return isOpen; }
  const std::shared_ptr<Engine::Sequence>& ButtonSequence() const { return buttonSequence; }

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void OnShow() override;
  void OnHide() override;

 private:
  void HideButtons();
  void ShowButtons();
  void AnimateButtons();
  void ShowSubtitle(bool unlocked);
  void Grant();
  static void SpendMeter();

  Engine::Ref<RewardSubpanel> currentSubpanel;
  std::shared_ptr<Engine::Sequence> buttonSequence;
  std::shared_ptr<Engine::Sequence> fallbackSequence;
  bool isOpen = false;
  bool waitingForAd = false;  // the claim advert was asked for and has not answered
  bool decided = false;       // granted or declined: the rest of this showing is the way out
  bool offerUnspentMeter = false;
};
