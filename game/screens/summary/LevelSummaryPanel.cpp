/*
 * Runs the won-level summary as a timed sequence of credits and buttons. A completed level pauses
 * the game and shows the panel; once it has appeared, a sequence is built that calls Convert for
 * the currency and reward progress. A watched advert replaces it with a shorter sequence that
 * credits the currency again, and both ways out end in Transition. The state of one summary is
 * reset in Show.
 */
#include "game/screens/summary/LevelSummaryPanel.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/tween/UiTweens.hpp"
#include "game/framework/events/Records.hpp"
#include "game/framework/save/GameState.hpp"

void LevelSummaryPanel::Awake() {
  if (multiplyCurrencyButton)
    multiplyCurrencyButton->onClick.AddListener(this, &LevelSummaryPanel::OnMultiplyCurrencyButtonClicked);
  if (declineCurrencyButton)
    declineCurrencyButton->onClick.AddListener(this, &LevelSummaryPanel::OnDeclineCurrencyClicked);
  Orvel::Event<LevelFinished>::AddListener(this, &LevelSummaryPanel::OnLevelFinished);
  Orvel::Event<AdFinished>::AddListener(this, &LevelSummaryPanel::OnAdFinished);
}

void LevelSummaryPanel::OnDestroy() {
  Orvel::Event<LevelFinished>::RemoveListener(this, &LevelSummaryPanel::OnLevelFinished);
  Orvel::Event<AdFinished>::RemoveListener(this, &LevelSummaryPanel::OnAdFinished);
}

int LevelSummaryPanel::LevelScore() {
  const auto last = Orvel::Event<ScoreAdded>::Last();
  return last ? last->TotalScore : 0;
}

int LevelSummaryPanel::CurrencyFor(int score) const {
  // At the default 0.1 a score of 57 gives 5.7 and so 5, and a score below 10 earns nothing.
  return static_cast<int>(static_cast<float>(score) * scoreToCurrencyMultiplier);
}

void LevelSummaryPanel::OnLevelFinished(const LevelFinished& record) {
  if (record.LevelResult != LevelResult::Completed) return;
  PauseToggled(true).Invoke();
  Show(true);
}

void LevelSummaryPanel::Show(bool shouldAnimate) {
  Panel::Show(shouldAnimate);
  converted = false;
  waitingForAd = false;
  credited = 0;
  HideButtons();
  // The card starts at the full amount before anything is credited. A score of 600 shows 60, so
  // the first credit finds 60 already there, and only the second moves the card to 120.
  if (currencyCounter) currencyCounter->Initialize(CurrencyFor(LevelScore()));
  LevelSummaryStarted().Invoke();
  VibrationRequested(VibrationType::Success).Invoke();
}

void LevelSummaryPanel::OnShow() {
  Panel::OnShow();
  // This only queues the credits. The index is raised below before Convert runs, so the reward
  // curve is read at the new index: with 4 saved before the win, at 5.
  AnimateConversion();
  // The only place where finishing a level advances it; kept even if the app is quit right here.
  auto levelIndex = GameState::Default().Get<LevelIndexSavable>();
  levelIndex->SetValue(AddToCount(levelIndex->Value(), 1));
  AdLureShown(AdSourceId).Invoke();
}

void LevelSummaryPanel::OnHide() { Panel::OnHide(); }

// Sets the values the sequence animates from, scale 0 and opacity 0. Touches are switched
// separately, so that the sequence can give them back after each group's animation has ended.
void LevelSummaryPanel::HideButtons() {
  if (auto* group = multiplyCurrencyButtonGroup.Get()) {
    group->blocksRaycasts = false;
    group->transform().localScale = Engine::Vector3(0.0f);
  }
  if (auto* group = declineCurrencyButtonGroup.Get()) {
    group->blocksRaycasts = false;
    group->alpha = 0.0f;
  }
}

void LevelSummaryPanel::ShowButtons() {
  if (auto* group = multiplyCurrencyButtonGroup.Get()) {
    group->blocksRaycasts = true;
    group->transform().localScale = Engine::Vector3(1.0f);
  }
  if (auto* group = declineCurrencyButtonGroup.Get()) {
    group->blocksRaycasts = true;
    group->alpha = 1.0f;
  }
}

void LevelSummaryPanel::AnimateConversion() {
  if (currencySequence) currencySequence->Kill(false);
  currencySequence = Engine::Tweens::Sequence();
  currencySequence->SetLink(*this);
  Engine::CanvasGroup* multiply = multiplyCurrencyButtonGroup.Get();
  Engine::CanvasGroup* decline = declineCurrencyButtonGroup.Get();
  // Without a group, an interval of the same length takes the tween's place, so the credits still
  // come at 0.35 + 0.5 = 0.85 s.
  if (multiply)
    currencySequence->Append(
        Engine::Tweens::Scale(multiply->transform(), 1.0f, buttonsAnimationDuration)->SetEase(Engine::Ease::OutBack));
  else
    currencySequence->AppendInterval(buttonsAnimationDuration);
  currencySequence->AppendCallback([multiply] {
    if (multiply) multiply->blocksRaycasts = true;
  });
  currencySequence->AppendInterval(conversionAnimationDelay);
  currencySequence->AppendCallback([this] { Convert(); });
  currencySequence->AppendInterval(conversionAnimationDuration);
  currencySequence->AppendInterval(declineAnimationDelay);
  if (decline)
    currencySequence->Append(Engine::Tweens::Fade(*decline, 1.0f, buttonsAnimationDuration));
  else
    currencySequence->AppendInterval(buttonsAnimationDuration);
  currencySequence->AppendCallback([decline] {
    if (decline) decline->blocksRaycasts = true;
  });
}

// Called by the sequence, or by AnimateMultiplyCurrency when the advert is answered before the
// sequence gets here; the converted flag keeps that second path from repeating it.
void LevelSummaryPanel::Convert() {
  converted = true;
  CreditCurrency();
  const int score = LevelScore();
  const float perPoint = scoreToRewardProgressMultiplierCurve.Evaluate(
      static_cast<float>(GameState::Default().Get<LevelIndexSavable>()->Value()));
  auto progress = GameState::Default().Get<RewardProgressSavable>();
  // With 90 saved, 60 points at 0.5 each add 30, and the sum of 120 is cut to 100, the full mark
  // that Transition tests for.
  progress->SetValue(
      std::min(AddToCount(progress->Value(), static_cast<int>(static_cast<float>(score) * perPoint)), 100));
}

void LevelSummaryPanel::CreditCurrency() {
  const int amount = CurrencyFor(LevelScore());
  auto currency = GameState::Default().Get<CurrencySavable>();
  currency->SetValue(AddToCount(currency->Value(), amount));
  credited = AddToCount(credited, amount);
  if (currencyAnimation) currencyAnimation->Play();
  // The card shows what this level brought: after a watched multiply, the doubled amount.
  if (currencyCounter && credited != currencyCounter->CurrentValue()) currencyCounter->Set(credited);
}

void LevelSummaryPanel::OnDeclineCurrencyClicked() {
  HideButtons();
  Transition();
}

void LevelSummaryPanel::OnMultiplyCurrencyButtonClicked() {
  HideButtons();
  // Set before the request goes out, so that an answer delivered during Invoke is still accepted.
  waitingForAd = true;
  AdRequested(AdType::Rewarded, AdSourceId, true).Invoke();
}

void LevelSummaryPanel::OnAdFinished(const AdFinished& record) {
  // Only the answer to this summary's own request: a late one after the player declined must
  // neither credit again nor run a second transition.
  if (record.SourceId != AdSourceId || !waitingForAd) return;
  waitingForAd = false;
  if (record.AdResult == AdResult::Watched)
    AnimateMultiplyCurrency();
  else
    ShowButtons();
}

// Repeats CreditCurrency but not Convert, so the advert doubles the currency while reward progress
// rises once. The interval leaves a second between the credit and the panel hiding.
void LevelSummaryPanel::AnimateMultiplyCurrency() {
  if (currencySequence) currencySequence->Kill(false);
  // Killing the conversion before its credits were made would lose them (and the reward progress):
  // a watched advert doubles the level's currency, it does not replace it.
  if (!converted) Convert();
  currencySequence = Engine::Tweens::Sequence();
  currencySequence->SetLink(*this);
  currencySequence->AppendCallback([this] { CreditCurrency(); });
  currencySequence->AppendInterval(conversionAnimationDuration);
  currencySequence->AppendCallback([this] { Transition(); });
}

void LevelSummaryPanel::Transition() {
  Hide(true);
  // One of the two records goes out, not both; a meter at 99 still takes the LevelSummaryFinished
  // path.
  if (handsOverToRewardPanel && GameState::Default().Get<RewardProgressSavable>()->Value() >= FullRewardProgress)
    RewardPanelRequested().Invoke();
  else
    LevelSummaryFinished().Invoke();
}
