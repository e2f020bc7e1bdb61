#include "game/screens/level/BackToHomeButton.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/ui/Button.hpp"
#include "game/framework/events/Records.hpp"
#include "game/framework/save/GameState.hpp"
#include "game/gameplay/controller/Game.hpp"

void BackToHomeButton::Awake() {
  if (auto* button = gameObject().GetComponent<Engine::Button>())
    button->onClick.AddListener(this, &BackToHomeButton::OnClick);
  Orvel::Event<LevelStartRequested>::AddListener(this, &BackToHomeButton::OnLevelStartRequested);
  Orvel::Event<LevelTransitionFinished>::AddListener(this, &BackToHomeButton::OnLevelTransitionFinished);
}

void BackToHomeButton::OnDestroy() {
  Orvel::Event<LevelStartRequested>::RemoveListener(this, &BackToHomeButton::OnLevelStartRequested);
  Orvel::Event<LevelTransitionFinished>::RemoveListener(this, &BackToHomeButton::OnLevelTransitionFinished);
}

void BackToHomeButton::OnLevelStartRequested(const LevelStartRequested&) { isLevel = true; }
void BackToHomeButton::OnLevelTransitionFinished(const LevelTransitionFinished&) { isLevel = false; }

void BackToHomeButton::OnClick() {
  Game* game = Game::Instance();
  // Also keeps a pending win from being reported and the dinosaur from celebrating.
  if (game) game->state = DinoGameState::WaitingStart;
  if (!isLevel) {
    BackToHomeRequested().Invoke();
    return;
  }
  if (game && game->confetti) game->confetti->Stop();
  PauseToggled(true).Invoke();
  const auto lastScore = Orvel::Event<ScoreAdded>::Last();
  LevelFinished(GameState::Default().Get<LevelIndexSavable>()->Value(), LevelResult::Exited,
                lastScore ? lastScore->TotalScore : 0)
      .Invoke();
}
