#include "game/screens/shots/ShotsLeft.hpp"

#include "game/framework/events/Records.hpp"
#include "game/gameplay/controller/Game.hpp"

void ShotsLeft::Awake() {
  Orvel::Event<ChangeNumberShots>::AddListener(this, &ShotsLeft::OnChangeNumberShots);
  Orvel::Event<LevelSpawned>::AddListener(this, &ShotsLeft::OnLevelSpawned);
  Orvel::Event<LevelStarted>::AddListener(this, &ShotsLeft::OnLevelStarted);
}

void ShotsLeft::OnDestroy() {
  Orvel::Event<ChangeNumberShots>::RemoveListener(this, &ShotsLeft::OnChangeNumberShots);
  Orvel::Event<LevelSpawned>::RemoveListener(this, &ShotsLeft::OnLevelSpawned);
  Orvel::Event<LevelStarted>::RemoveListener(this, &ShotsLeft::OnLevelStarted);
}

std::string ShotsLeft::MessageFor(int shots) {
  switch (shots) {
    case 3: return "3 SHOTS LEFT!";
    case 2: return "2 SHOTS LEFT!";
    case 1: return "LAST SHOT!";
    case 0: return "NO MORE SHOTS!";
    default: return {};
  }
}

void ShotsLeft::OnLevelSpawned(const LevelSpawned&) { Hide(false); }

void ShotsLeft::OnLevelStarted(const LevelStarted&) {
  const Game* game = Game::Instance();
  if (game && game->shotsCount >= 1) StartRoutine(ShowAfterTime());
}

void ShotsLeft::OnChangeNumberShots(const ChangeNumberShots& record) {
  const std::string message = MessageFor(record.Shots);
  if (!message.empty()) ChangeText(message);
}

void ShotsLeft::ChangeText(const std::string& text) {
  if (shotsLeftText) shotsLeftText->text = text;
  Show(true);
  StartRoutine(HideAfterTime());
}

Engine::Routine ShotsLeft::ShowAfterTime() {
  co_await Engine::WaitForSeconds(0.5f);
  const Game* game = Game::Instance();
  if (game) ChangeText(std::to_string(game->shotsCount) + " SHOTS!");
}

Engine::Routine ShotsLeft::HideAfterTime() {
  co_await Engine::WaitForSeconds(1.0f);
  Hide(true);
}
