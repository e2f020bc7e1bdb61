#pragma once
#include "game/framework/events/Event.hpp"
#include "game/framework/events/LevelResult.hpp"

class CustomLevel;

// Records of the level flow.

// The level definition for the saved level index was chosen; everything resets for it.
struct LevelSpawned : Orvel::Event<LevelSpawned> {
  ::CustomLevel* const CustomLevel;

  explicit LevelSpawned(::CustomLevel* customLevel);

  static constexpr Orvel::RecordInfo Info = Orvel::PlainRecord("LevelSpawned");
};

// The player asked to start the level with this 0-based index.
struct LevelStartRequested : Orvel::Event<LevelStartRequested> {
  const int Index;

  explicit LevelStartRequested(int index);

  static constexpr Orvel::RecordInfo Info = Orvel::PlainRecord("LevelStartRequested");
};

// The level with 0-based index `LevelIndex` has started.
struct LevelStarted : Orvel::Event<LevelStarted> {
  const int LevelIndex;
  const int RequiredProgress;
  const float Difficulty;

  LevelStarted(int levelIndex, int requiredProgress, float difficulty);

  // The 1-based level number shown to the player.
  int DisplayIndex() const;

  static constexpr Orvel::RecordInfo Info =
      Orvel::AnalyticsEvent("LevelStarted", Orvel::Parameter<&LevelStarted::LevelIndex>("LevelIndex"));
};

// The level ended with this result and score.
struct LevelFinished : Orvel::Event<LevelFinished> {
  const int LevelIndex;
  const ::LevelResult LevelResult;
  const int TotalScore;

  LevelFinished(int levelIndex, ::LevelResult levelResult, int totalScore);

  // The 1-based level number shown to the player.
  int DisplayIndex() const;

  static constexpr Orvel::RecordInfo Info =
      Orvel::AnalyticsEvent("LevelFinished", Orvel::Parameter<&LevelFinished::LevelIndex>("LevelIndex"),
                            Orvel::Parameter<&LevelFinished::LevelResult>("LevelResult"),
                            Orvel::Parameter<&LevelFinished::TotalScore>("TotalScore"));
};

// The goal of the level was reached.
struct LevelWin : Orvel::Event<LevelWin> {
  static constexpr Orvel::RecordInfo Info = Orvel::PlainRecord("LevelWin");
};

// The level was lost.
struct LevelLoss : Orvel::Event<LevelLoss> {
  static constexpr Orvel::RecordInfo Info = Orvel::PlainRecord("LevelLoss");
};

// Progress towards the level goal grew by `Progress` to `TotalProgress` of `RequiredProgress`.
struct LevelProgressAdded : Orvel::Event<LevelProgressAdded> {
  const int Progress;
  const int TotalProgress;
  const int RequiredProgress;

  LevelProgressAdded(int progress, int totalProgress, int requiredProgress);

  static constexpr Orvel::RecordInfo Info = Orvel::PlainRecord("LevelProgressAdded");
};

// The level summary began.
struct LevelSummaryStarted : Orvel::Event<LevelSummaryStarted> {
  static constexpr Orvel::RecordInfo Info = Orvel::PlainRecord("LevelSummaryStarted");
};

// The level summary (and any reward shown after it) is over.
struct LevelSummaryFinished : Orvel::Event<LevelSummaryFinished> {
  static constexpr Orvel::RecordInfo Info = Orvel::PlainRecord("LevelSummaryFinished");
};

// The transition to the next level began; the next level is spawned now.
struct LevelTransitionStarted : Orvel::Event<LevelTransitionStarted> {
  static constexpr Orvel::RecordInfo Info = Orvel::PlainRecord("LevelTransitionStarted");
};

// The transition panel has hidden again.
struct LevelTransitionFinished : Orvel::Event<LevelTransitionFinished> {
  static constexpr Orvel::RecordInfo Info = Orvel::PlainRecord("LevelTransitionFinished");
};

// Gameplay pauses or resumes.
struct PauseToggled : Orvel::Event<PauseToggled> {
  const bool IsPaused;

  explicit PauseToggled(bool isPaused);

  static constexpr Orvel::RecordInfo Info = Orvel::PlainRecord("PauseToggled");
};

// The player left to the home panel.
struct BackToHomeRequested : Orvel::Event<BackToHomeRequested> {
  static constexpr Orvel::RecordInfo Info = Orvel::PlainRecord("BackToHomeRequested");
};

// A revive was granted after a rewarded advert.
struct ReviveUsed : Orvel::Event<ReviveUsed> {
  static constexpr Orvel::RecordInfo Info = Orvel::AnalyticsEvent("ReviveUsed");
};

// The player declined the revive offer.
struct ReviveDeclined : Orvel::Event<ReviveDeclined> {
  static constexpr Orvel::RecordInfo Info = Orvel::AnalyticsEvent("ReviveDeclined");
};

// The level continues after a revive, with this health value.
struct DinoRevived : Orvel::Event<DinoRevived> {
  const float Health;

  explicit DinoRevived(float health);

  static constexpr Orvel::RecordInfo Info = Orvel::PlainRecord("DinoRevived");
};

// Extra shots granted by a revive.
struct MovesAdded : Orvel::Event<MovesAdded> {
  const int Moves;

  explicit MovesAdded(int moves);

  static constexpr Orvel::RecordInfo Info = Orvel::PlainRecord("MovesAdded");
};
