#pragma once
#include "game/presentation/feedback/FeedbackMessage.hpp"

struct ScoreAdded;

// The points of each merge as a "+60" pop-up at the merge's place on screen.
class ScoreFeedbackMessage : public FeedbackMessage {
 public:
  static constexpr const char* FormatString = "+{0}";

  void OnScoreAdded(const ScoreAdded& record);

 protected:
  void Awake() override;
  void OnDestroy() override;
};
