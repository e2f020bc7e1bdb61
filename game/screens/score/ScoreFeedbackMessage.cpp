/*
 * Turns each ScoreAdded with a positive Score into a pop-up at the record's SourcePosition,
 * listening from Awake until OnDestroy.
 */
#include "game/screens/score/ScoreFeedbackMessage.hpp"

#include <fmt/format.h>

#include "game/framework/events/Records.hpp"

void ScoreFeedbackMessage::Awake() { Orvel::Event<ScoreAdded>::AddListener(this, &ScoreFeedbackMessage::OnScoreAdded); }

void ScoreFeedbackMessage::OnDestroy() {
  Orvel::Event<ScoreAdded>::RemoveListener(this, &ScoreFeedbackMessage::OnScoreAdded);
}

void ScoreFeedbackMessage::OnScoreAdded(const ScoreAdded& record) {
  // A level start may publish a score of 0 to reset the displays, which must not pop up as "+0".
  if (record.Score <= 0) return;
  ShowRaw(fmt::format(fmt::runtime(FormatString), record.Score), record.SourcePosition);
}
