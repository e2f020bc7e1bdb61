#include "game/screens/score/ScoreCounter.hpp"

#include "game/framework/events/Records.hpp"

void ScoreCounter::Awake() {
  Counter::Awake();
  Orvel::Event<ScoreAdded>::AddListener(this, &ScoreCounter::OnScoreAdded);
  Orvel::Event<LevelStarted>::AddListener(this, &ScoreCounter::OnLevelStarted);
}

void ScoreCounter::OnDestroy() {
  Counter::OnDestroy();
  Orvel::Event<ScoreAdded>::RemoveListener(this, &ScoreCounter::OnScoreAdded);
  Orvel::Event<LevelStarted>::RemoveListener(this, &ScoreCounter::OnLevelStarted);
}

void ScoreCounter::OnLevelStarted(const LevelStarted&) { Initialize(0); }

void ScoreCounter::OnScoreAdded(const ScoreAdded& record) { Set(record.TotalScore); }
