/*
 * Shows a level's shot count through a child Counter: LevelSpawned decides whether the whole
 * object is visible and sets the first number, and ChangeNumberShots then replaces only the
 * number.
 */
#include "game/screens/shots/ShotsCounter.hpp"

#include "engine/core/GameObject.hpp"
#include "game/framework/events/Records.hpp"
#include "game/gameplay/levels/CustomLevel.hpp"

void ShotsCounter::Awake() {
  counter = gameObject().GetComponentInChildren<Counter>(true);
  Orvel::Event<LevelSpawned>::AddListener(this, &ShotsCounter::OnLevelSpawned);
  Orvel::Event<ChangeNumberShots>::AddListener(this, &ShotsCounter::OnChangeNumberShots);
}

void ShotsCounter::OnDestroy() {
  Orvel::Event<LevelSpawned>::RemoveListener(this, &ShotsCounter::OnLevelSpawned);
  Orvel::Event<ChangeNumberShots>::RemoveListener(this, &ShotsCounter::OnChangeNumberShots);
}

void ShotsCounter::OnLevelSpawned(const LevelSpawned& record) {
  if (!record.CustomLevel) return;
  const int shots = record.CustomLevel->numberOfShots;
  // A negative count marks a level without a shot limit and hides the object; 0 still shows.
  gameObject().SetActive(shots >= 0);
  if (counter) counter->Set(shots);
}

void ShotsCounter::OnChangeNumberShots(const ChangeNumberShots& record) {
  if (counter) counter->Set(record.Shots);
}
