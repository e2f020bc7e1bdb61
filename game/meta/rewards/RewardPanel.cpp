#include "game/meta/rewards/RewardPanel.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/tween/UiTweens.hpp"
#include "game/framework/events/Records.hpp"
#include "game/framework/save/GameState.hpp"
#include "game/meta/rewards/CurrencyRewardSubpanel.hpp"
#include "game/meta/rewards/RewardProgressBar.hpp"

void RewardPanel::Awake() {
  if (claimRewardButton) claimRewardButton->onClick.AddListener(this, &RewardPanel::OnClaimRewardButtonClicked);
  if (declineRewardButton) declineRewardButton->onClick.AddListener(this, &RewardPanel::OnDeclineRewardButtonClicked);
  Orvel::Event<RewardPanelRequested>::AddListener(this, &RewardPanel::OnRewardPanelRequested);
  Orvel::Event<AdFinished>::AddListener(this, &RewardPanel::OnAdFinished);
}

void RewardPanel::OnDestroy() {
  Orvel::Event<RewardPanelRequested>::RemoveListener(this, &RewardPanel::OnRewardPanelRequested);
  Orvel::Event<AdFinished>::RemoveListener(this, &RewardPanel::OnAdFinished);
}

// A meter still full at start was left unspent when the game was quit on this panel. It is offered
// once every first-frame hook has run (Update comes after them all), since the sub-panels' own first
// frame hides them.
void RewardPanel::Start() {
  Panel::Start();
  offerUnspentMeter = GameState::Default().Get<RewardProgressSavable>()->Value() >= RewardProgressBar::FullProgress;
}

void RewardPanel::Update() {
  if (!offerUnspentMeter) return;
  offerUnspentMeter = false;
  RewardPanelRequested().Invoke();
}

void RewardPanel::OnRewardPanelRequested(const RewardPanelRequested&) {
  if (isOpen) return;  // one reward per full meter
  Show(false);
}

void RewardPanel::Show(bool shouldAnimate) {
  Panel::Show(shouldAnimate);
  isOpen = true;
  waitingForAd = false;
  decided = false;
  HideButtons();
  for (const auto& subpanel : subpanels)
    if (subpanel) subpanel->Hide(false);
  currentSubpanel = nullptr;
  for (const auto& subpanel : subpanels)
    if (subpanel && subpanel->IsEligible()) {
      currentSubpanel = subpanel;
      break;
    }
  if (RewardSubpanel* offer = currentSubpanel.Get()) {
    offer->Show(true);
    offer->Initialize();
  }
  ShowSubtitle(false);
}

void RewardPanel::OnShow() {
  Panel::OnShow();
  HideButtons();
  AnimateButtons();
  AdLureShown(AdSourceId).Invoke();
}

void RewardPanel::OnHide() {
  Panel::OnHide();
  if (!isOpen) return;  // the first frame's hide, or a second hide of the same showing
  isOpen = false;
  LevelSummaryFinished().Invoke();
}

void RewardPanel::HideButtons() {
  if (buttonSequence) buttonSequence->Kill();
  if (auto* group = claimRewardButtonGroup.Get()) {
    group->blocksRaycasts = false;
    group->transform().localScale = Engine::Vector3(0.0f);
  }
  if (auto* group = declineRewardButtonGroup.Get()) {
    group->blocksRaycasts = false;
    group->alpha = 0.0f;
  }
}

void RewardPanel::ShowButtons() {
  if (buttonSequence) buttonSequence->Kill();
  if (auto* group = claimRewardButtonGroup.Get()) {
    group->blocksRaycasts = true;
    group->transform().localScale = Engine::Vector3(1.0f);
  }
  if (auto* group = declineRewardButtonGroup.Get()) {
    group->blocksRaycasts = true;
    group->alpha = 1.0f;
  }
}

void RewardPanel::AnimateButtons() {
  if (buttonSequence) buttonSequence->Kill();
  buttonSequence = Engine::Tweens::Sequence();
  buttonSequence->SetLink(*this);
  Engine::CanvasGroup* claim = claimRewardButtonGroup.Get();
  Engine::CanvasGroup* decline = declineRewardButtonGroup.Get();
  if (claim)
    buttonSequence->Append(
        Engine::Tweens::Scale(claim->transform(), 1.0f, buttonsAnimationDuration)->SetEase(Engine::Ease::OutBack));
  else
    buttonSequence->AppendInterval(buttonsAnimationDuration);
  buttonSequence->AppendCallback([claim] {
    if (claim) claim->blocksRaycasts = true;
  });
  buttonSequence->AppendInterval(declineAnimationDelay);
  if (decline)
    buttonSequence->Append(Engine::Tweens::Fade(*decline, 1.0f, buttonsAnimationDuration));
  else
    buttonSequence->AppendInterval(buttonsAnimationDuration);
  buttonSequence->AppendCallback([decline] {
    if (decline) decline->blocksRaycasts = true;
  });
}

void RewardPanel::ShowSubtitle(bool unlocked) {
  if (subtitleLockedText) subtitleLockedText->gameObject().SetActive(!unlocked);
  if (subtitleUnlockedText) subtitleUnlockedText->gameObject().SetActive(unlocked);
}

void RewardPanel::SpendMeter() { GameState::Default().Get<RewardProgressSavable>()->SetValue(0); }

void RewardPanel::OnClaimRewardButtonClicked() {
  if (!isOpen || decided) return;
  HideButtons();
  waitingForAd = true;
  AdRequested(AdType::Rewarded, AdSourceId, true).Invoke();
}

void RewardPanel::OnDeclineRewardButtonClicked() {
  if (!isOpen || decided) return;
  decided = true;
  waitingForAd = false;
  HideButtons();
  SpendMeter();
  Hide(true);
}

void RewardPanel::OnAdFinished(const AdFinished& record) {
  // Only the answer to this panel's own request: a late one after a decline grants nothing.
  if (record.SourceId != AdSourceId || !waitingForAd) return;
  waitingForAd = false;
  if (record.AdResult != AdResult::Watched) {
    ShowButtons();
    return;
  }
  Grant();
}

// The reward first, then the meter: a game stopped between the two writes gives the reward again
// rather than losing it.
void RewardPanel::Grant() {
  decided = true;
  ShowSubtitle(true);
  if (RewardSubpanel* offer = currentSubpanel.Get()) {
    offer->Claim([this] { Hide(true); });
    SpendMeter();
    return;
  }
  CurrencyRewardSubpanel::Credit(fallbackCurrencyReward);
  SpendMeter();
  if (fallbackSequence) fallbackSequence->Kill();
  fallbackSequence = Engine::Tweens::Sequence();
  fallbackSequence->SetLink(*this);
  fallbackSequence->AppendInterval(fallbackRewardDuration);
  fallbackSequence->AppendCallback([this] { Hide(true); });
}
