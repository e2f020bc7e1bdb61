#include "game/gameplay/dino/Dino.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/core/Time.hpp"
#include "game/framework/events/Records.hpp"
#include "game/gameplay/controller/Game.hpp"
#include "game/gameplay/health/Health.hpp"

void Dino::Awake() {
  Orvel::Event<LeftTable>::AddListener(this, &Dino::OnLeftTable);
  Orvel::Event<LevelStarted>::AddListener(this, &Dino::OnLevelStarted);
  Orvel::Event<LevelLoss>::AddListener(this, &Dino::OnLevelLoss);
  Orvel::Event<LevelSpawned>::AddListener(this, &Dino::OnLevelSpawned);
  Orvel::Event<NextItemSpawned>::AddListener(this, &Dino::OnNextItemSpawned);
  Orvel::Event<SpawnWinItem>::AddListener(this, &Dino::OnSpawnWinItem);
  Orvel::Event<MovesAdded>::AddListener(this, &Dino::OnMovesAdded);
  Orvel::Event<DinoRevived>::AddListener(this, &Dino::OnDinoRevived);
}

void Dino::OnDestroy() {
  Orvel::Event<LeftTable>::RemoveListener(this, &Dino::OnLeftTable);
  Orvel::Event<LevelStarted>::RemoveListener(this, &Dino::OnLevelStarted);
  Orvel::Event<LevelLoss>::RemoveListener(this, &Dino::OnLevelLoss);
  Orvel::Event<LevelSpawned>::RemoveListener(this, &Dino::OnLevelSpawned);
  Orvel::Event<NextItemSpawned>::RemoveListener(this, &Dino::OnNextItemSpawned);
  Orvel::Event<SpawnWinItem>::RemoveListener(this, &Dino::OnSpawnWinItem);
  Orvel::Event<MovesAdded>::RemoveListener(this, &Dino::OnMovesAdded);
  Orvel::Event<DinoRevived>::RemoveListener(this, &Dino::OnDinoRevived);
}

void Dino::Start() { PlayAnimation(idleAnimation, Hold, 0.0f); }

void Dino::Write(int id) {
  if (animator) animator->SetInteger(AnimationParameter, id);
}

void Dino::PlayAnimation(DinoAnimations animation, float time, float delay) {
  if (time == Hold) {
    Write(static_cast<int>(animation));
    return;
  }
  StartRoutine(StartAnimationRoutine(static_cast<int>(animation), time, delay));
}

Engine::Routine Dino::StartAnimationRoutine(int id, float time, float delay) {
  if (delay > 0.0f) co_await Engine::WaitForSeconds(delay);
  Write(id);
  co_await Engine::WaitForSeconds(time);
  Write(static_cast<int>(idleAnimation));
  state = DinoState::Idle;
}

Engine::Routine Dino::LevelWinRoutine() {
  co_await Engine::WaitForSeconds(eatAnimationTime + 0.5f);
  // Back at WaitingStart the player has left the level meanwhile: no victory over the home screen.
  const Game* game = Game::Instance();
  if (game && game->state != DinoGameState::WaitingStart) PlayAnimation(victoryAnimation, victoryAnimationTime, 0.0f);
}

void Dino::ResetTimeScale() { Engine::Time::SetTimeScale(1.0f); }

void Dino::OnLevelSpawned(const LevelSpawned&) { PlayAnimation(idleAnimation, Hold, 0.0f); }

void Dino::OnLevelStarted(const LevelStarted&) {
  state = DinoState::Start;
  PlayAnimation(startAnimation, startAnimationTime, 0.0f);
}

void Dino::OnNextItemSpawned(const NextItemSpawned& e) {
  const Game* game = Game::Instance();
  if (!game) return;
  // The target kind is cheered by its own throw into the mouth, not by the merge that made it.
  if (e.ItemId == static_cast<int>(game->itemToWin) || game->isGameWin || game->isGameOver) return;
  PlayAnimation(mergeAnimation, mergeAnimationTime, 0.0f);
}

void Dino::OnSpawnWinItem(const SpawnWinItem&) { state = DinoState::Eat; }

void Dino::OnLeftTable(const LeftTable&) {
  const Game* game = Game::Instance();
  if (!game) return;
  if (game->state != DinoGameState::InProcess && game->state != DinoGameState::GameWin) return;
  PlayAnimation(eatAnimation, eatAnimationTime, 0.0f);
  if (game->state == DinoGameState::GameWin) StartRoutine(LevelWinRoutine());
}

void Dino::OnLevelLoss(const LevelLoss&) { PlayAnimation(defeatAnimation, defeatAnimationTime, 1.0f); }

void Dino::OnDinoRevived(const DinoRevived&) { PlayAnimation(startAnimation, startAnimationTime, 0.0f); }

void Dino::OnMovesAdded(const MovesAdded&) { PlayAnimation(startAnimation, startAnimationTime, 0.0f); }

void Dino::OnPointerDown() {
  const Game* game = Game::Instance();
  if (state != DinoState::Idle || !game || game->state != DinoGameState::InProcess) return;
  // Delivered before Invoke returns (a press arrives outside any delivery), so the health bar has
  // decided by now whether this press healed.
  TouchingDino().Invoke();
  const bool healed = Health::isTouchHeal && game->gameType == GameType::WithHealth;
  PlayAnimation(healed ? DinoAnimations::Dino_Happy : DinoAnimations::Stun, 1.0f, 0.0f);
}
