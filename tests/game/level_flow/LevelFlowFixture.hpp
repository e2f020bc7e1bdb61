#pragma once
// The table and the level-flow UI headless on a 1080 × 1920 screen (see tests/support/GameSceneTest.hpp
// for the rest: fresh save, seeded generator, English texts, 0.02 s frames, the finger), with a log
// of the level flow's records.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/framework/events/Records.hpp"
#include "game/gameplay/levels/CustomLevel.hpp"
#include "game/scene/TableScene.hpp"
#include "game/scene/ui/UiComposition.hpp"
#include "game/ui/Panel.hpp"
#include "tests/support/GameSceneTest.hpp"
#include "tests/support/RecordLog.hpp"
#include "tests/support/TestLevels.hpp"

namespace LevelFlowTesting {

// One delivered record with the scaled game time of its delivery.
using Logged = TestSupport::LoggedRecord<>;

// The records of the level flow delivered while it lives, in delivery order.
class RecordLog : public TestSupport::RecordLog {
 public:
  RecordLog();
};

// A level with no start items, Classic, target Pie, next items Cookie or Muffin; edit the rest.
using TestSupport::MakeLevel;

// A test-case name from a description: letters and digits kept, everything else an underscore.
using TestSupport::CaseName;

class LevelFlowTest : public TestSupport::GameSceneTest<RecordLog> {
 protected:
  // Builds the table and the level flow playing these levels (or, when empty and without a test
  // level, the game's level list) and runs no frame.
  void Compose(TableSceneOptions options) { ComposeTable(std::move(options), true); }
  void Compose(std::shared_ptr<CustomLevel> level);
};

}  // namespace LevelFlowTesting
