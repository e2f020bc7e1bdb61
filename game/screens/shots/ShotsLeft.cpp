/*
 * Tells the player about the shot count in a panel that opens and closes by itself. A change in
 * the count is looked up in a fixed set of messages, while a level start waits first and then
 * announces the whole count. Both paths end in ChangeText, which shows the label and starts the
 * routine that hides it.
 */
#include "game/screens/shots/ShotsLeft.hpp"

#include "game/framework/events/Records.hpp"
#include "game/gameplay/controller/Game.hpp"
#include "game/services/localization/LocalizationManager.hpp"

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
  // The English column of each key holds the message itself.
  switch (shots) {
    case 3: return LocalizationManager::Localize("ThreeShotsLeft");
    case 2: return LocalizationManager::Localize("TwoShotsLeft");
    case 1: return LocalizationManager::Localize("LastShot");
    case 0: return LocalizationManager::Localize("NoMoreShots");
    default: return {};
  }
}

std::string ShotsLeft::AnnouncementFor(int shots) { return LocalizationManager::Format("ShotsAnnounced", shots); }

void ShotsLeft::OnLevelSpawned(const LevelSpawned&) { Hide(false); }

void ShotsLeft::OnLevelStarted(const LevelStarted&) {
  const Game* game = Game::Instance();
  // A level whose count is below 1 gets no announcement. ShowAfterTime reads the count again after
  // its wait, so the text gives the number at that moment.
  if (game && game->shotsCount >= 1) StartRoutine(ShowAfterTime());
}

void ShotsLeft::OnChangeNumberShots(const ChangeNumberShots& record) {
  const std::string message = MessageFor(record.Shots);
  // Counts other than 0 to 3 have no message and leave the panel as it is: 4 changes nothing, 3
  // opens it.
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
  if (game) ChangeText(AnnouncementFor(game->shotsCount));
}

Engine::Routine ShotsLeft::HideAfterTime() {
  co_await Engine::WaitForSeconds(1.0f);
  Hide(true);
}
