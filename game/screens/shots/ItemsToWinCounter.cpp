/*
 * Keeps a localised label in step with the number of items still to win: LevelSpawned sets the
 * first number and the visibility, and ChangeNumberItemsToWin updates the number and hides the
 * label at zero. Both go through Set, which relies on the key and format that Awake takes from the
 * label.
 */
#include "game/screens/shots/ItemsToWinCounter.hpp"

#include "engine/core/GameObject.hpp"
#include "game/framework/events/Records.hpp"
#include "game/gameplay/levels/CustomLevel.hpp"
#include "game/services/localization/LocalizationManager.hpp"

void ItemsToWinCounter::Awake() {
  counter = gameObject().GetComponentInChildren<Engine::Text>(true);
  // The key must be read before the first Set, which overwrites the label's text with the
  // formatted result.
  key = counter ? counter->text : std::string();
  formatString = LocalizationManager::Localize(key);
  Orvel::Event<LevelSpawned>::AddListener(this, &ItemsToWinCounter::OnLevelSpawned);
  Orvel::Event<ChangeNumberItemsToWin>::AddListener(this, &ItemsToWinCounter::OnChangeNumberItemsToWin);
}

void ItemsToWinCounter::OnDestroy() {
  Orvel::Event<LevelSpawned>::RemoveListener(this, &ItemsToWinCounter::OnLevelSpawned);
  Orvel::Event<ChangeNumberItemsToWin>::RemoveListener(this, &ItemsToWinCounter::OnChangeNumberItemsToWin);
}

void ItemsToWinCounter::Set(int numberItemsToWin) {
  if (counter) counter->text = LocalizationManager::FormatText(formatString, key, numberItemsToWin);
}

void ItemsToWinCounter::OnLevelSpawned(const LevelSpawned& record) {
  if (!record.CustomLevel) return;
  const int needed = record.CustomLevel->numberItemsToWin;
  Set(needed);
  // Decided anew for each level, so a label hidden at zero in the last level comes back when this
  // one needs more than 1.
  if (counter) counter->gameObject().SetActive(needed != 1);
}

void ItemsToWinCounter::OnChangeNumberItemsToWin(const ChangeNumberItemsToWin& record) {
  if (record.NumberItemsToWin == 0 && counter) counter->gameObject().SetActive(false);
  Set(record.NumberItemsToWin);
}
