#include "game/framework/events/LevelFlowRecords.hpp"

LevelSpawned::LevelSpawned(::CustomLevel* customLevel) : CustomLevel(customLevel) {}

LevelStartRequested::LevelStartRequested(int index) : Index(index) {}

LevelStarted::LevelStarted(int levelIndex, int requiredProgress, float difficulty)
    : LevelIndex(levelIndex), RequiredProgress(requiredProgress), Difficulty(difficulty) {}

int LevelStarted::DisplayIndex() const { return LevelIndex + 1; }

LevelFinished::LevelFinished(int levelIndex, ::LevelResult levelResult, int totalScore)
    : LevelIndex(levelIndex), LevelResult(levelResult), TotalScore(totalScore) {}

int LevelFinished::DisplayIndex() const { return LevelIndex + 1; }

LevelProgressAdded::LevelProgressAdded(int progress, int totalProgress, int requiredProgress)
    : Progress(progress), TotalProgress(totalProgress), RequiredProgress(requiredProgress) {}

PauseToggled::PauseToggled(bool isPaused) : IsPaused(isPaused) {}

DinoRevived::DinoRevived(float health) : Health(health) {}

MovesAdded::MovesAdded(int moves) : Moves(moves) {}
