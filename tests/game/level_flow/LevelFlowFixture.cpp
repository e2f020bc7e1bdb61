/*
 * Holds the fixture's two longer definitions: the set of records the log listens to, and the
 * shortcut that composes a scene around a single test level.
 */
#include "LevelFlowFixture.hpp"

namespace LevelFlowTesting {

RecordLog::RecordLog() {
  // A record type has to be listed here before a test can count it or check its order.
  Listen<LevelSpawned, LevelStartRequested, LevelStarted, LevelFinished, LevelWin, LevelLoss, LevelSummaryStarted,
         LevelSummaryFinished, LevelTransitionStarted, LevelTransitionFinished, PauseToggled, BackToHomeRequested,
         ReviveUsed, ReviveDeclined, DinoRevived, MovesAdded, AdRequested, AdFinished, AdLureShown, PolicyAccepted,
         AllStartItemsSpawned, ChangeNumberShots, ChangeNumberItemsToWin, ScoreAdded, ComboMultiplierChanged,
         MergeItems, Eat, StopDrag, VibrationRequested, CollectionPanelRequested>();
}

void LevelFlowTest::Compose(std::shared_ptr<CustomLevel> level) {
  TableSceneOptions options;
  options.testLevel = std::move(level);
  Compose(std::move(options));
}

}  // namespace LevelFlowTesting
