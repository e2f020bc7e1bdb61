#include "game/screens/revive/RevivePanel.hpp"

#include "game/framework/events/Records.hpp"
#include "game/gameplay/controller/Game.hpp"
#include "game/gameplay/levels/CustomLevel.hpp"

namespace {
void SetShown(Engine::GameObject* object, bool shown) {
  if (object) object->SetActive(shown);
}
Engine::GameObject* ObjectOf(const Engine::Ref<Engine::Button>& button) {
  return button ? &button->gameObject() : nullptr;
}
}  // namespace

void RevivePanel::Awake() {
  if (reviveButton) reviveButton->onClick.AddListener(this, &RevivePanel::OnReviveButtonClicked);
  if (shotsButton) shotsButton->onClick.AddListener(this, &RevivePanel::OnReviveButtonClicked);
  if (declineReviveButton) declineReviveButton->onClick.AddListener(this, &RevivePanel::OnDeclineReviveButtonClicked);
  Orvel::Event<LevelFinished>::AddListener(this, &RevivePanel::OnLevelFinished);
  Orvel::Event<AdFinished>::AddListener(this, &RevivePanel::OnAdFinished);
  Orvel::Event<LevelSpawned>::AddListener(this, &RevivePanel::OnLevelSpawned);
}

void RevivePanel::OnDestroy() {
  Orvel::Event<LevelFinished>::RemoveListener(this, &RevivePanel::OnLevelFinished);
  Orvel::Event<AdFinished>::RemoveListener(this, &RevivePanel::OnAdFinished);
  Orvel::Event<LevelSpawned>::RemoveListener(this, &RevivePanel::OnLevelSpawned);
}

void RevivePanel::OnLevelSpawned(const LevelSpawned& record) {
  if (!record.CustomLevel) return;
  bool revive = false, shots = false, restart = false, decline = false;
  switch (record.CustomLevel->gameType) {
    case GameType::Classic: restart = true; break;
    case GameType::WithHealth: revive = decline = true; break;
    case GameType::WihtShots: shots = decline = true; break;
    default: return;  // an unknown type leaves the layout as it was
  }
  SetShown(ObjectOf(reviveButton), revive);
  SetShown(ObjectOf(shotsButton), shots);
  SetShown(ObjectOf(restartButton), restart);
  SetShown(ObjectOf(declineReviveButton), decline);
  SetShown(scoreText.Get(), restart);
  SetShown(reviveText.Get(), revive);
  SetShown(shotsText.Get(), shots);
}

void RevivePanel::OnLevelFinished(const LevelFinished& record) {
  if (record.LevelResult != LevelResult::Failed) return;
  PauseToggled(true).Invoke();
  Show(true);
}

void RevivePanel::Show(bool shouldAnimate) {
  Panel::Show(shouldAnimate);
  waitingForAd = false;
  ShowButtons();
}

void RevivePanel::OnShow() {
  Panel::OnShow();
  AdLureShown(AdSourceId).Invoke();
}

void RevivePanel::ShowButtons() {
  if (auto* group = buttonGroup.Get()) {
    group->blocksRaycasts = true;
    group->alpha = 1.0f;
  }
}

void RevivePanel::HideButtons() {
  if (auto* group = buttonGroup.Get()) {
    group->blocksRaycasts = false;
    group->alpha = 0.0f;
  }
}

void RevivePanel::OnReviveButtonClicked() {
  HideButtons();
  waitingForAd = true;
  AdRequested(AdType::Rewarded, AdSourceId, true).Invoke();
}

void RevivePanel::OnAdFinished(const AdFinished& record) {
  // Only the answer to this offer's own request: a late one after a decline must not revive a level
  // that is being respawned.
  if (record.SourceId != AdSourceId || !waitingForAd) return;
  waitingForAd = false;
  if (record.AdResult != AdResult::Watched) {
    ShowButtons();
    return;
  }
  PauseToggled(false).Invoke();
  ReviveUsed().Invoke();
  // The controller's type, not the definition's: a definition with a shot count plays as WihtShots.
  const Game* game = Game::Instance();
  const GameType type = game ? game->gameType : GameType::Classic;
  if (type == GameType::WihtShots) MovesAdded(ExtraShots).Invoke();
  if (type == GameType::WithHealth) DinoRevived(ExtraHealth).Invoke();
  Hide(true);
}

void RevivePanel::OnDeclineReviveButtonClicked() {
  ReviveDeclined().Invoke();
  Hide(true);
}
