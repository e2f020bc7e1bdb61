#pragma once
// The whole game scene headless — the table and the level-flow UI on a 1080 × 1920 screen — with a
// fresh in-memory save, a seeded generator, English texts, a fixed frame of one physics step
// (0.02 s), a log of every delivered record, and the pointer pressed at screen points.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/TestClock.hpp"
#include "engine/core/Time.hpp"
#include "game/framework/events/Records.hpp"
#include "game/gameplay/levels/CustomLevel.hpp"
#include "tests/support/TestLevels.hpp"
#include "game/scene/TableScene.hpp"
#include "game/scene/ui/UiComposition.hpp"
#include "game/ui/Panel.hpp"

class Item;

namespace LevelFlowTesting {

// One delivered record with the scaled game time of its delivery.
struct Logged {
  std::string name;
  double time = 0.0;
  std::shared_ptr<const Orvel::Internal::AbstractEvent> record;
};

// The records of the level flow delivered while it lives, in delivery order.
class RecordLog {
 public:
  RecordLog();
  ~RecordLog();
  RecordLog(const RecordLog&) = delete;
  RecordLog& operator=(const RecordLog&) = delete;

  std::vector<Logged> entries;

  template <class T>
  std::vector<std::shared_ptr<const T>> All() const {
    std::vector<std::shared_ptr<const T>> out;
    for (const auto& e : entries)
      if (auto typed = std::dynamic_pointer_cast<const T>(e.record)) out.push_back(std::move(typed));
    return out;
  }
  template <class T>
  int Count() const {
    return static_cast<int>(All<T>().size());
  }
  // The names of the logged records that are among `names`, in delivery order.
  std::vector<std::string> Sequence(const std::vector<std::string>& names) const;
  // The time of the first record of this name, or a negative number.
  double TimeOf(const std::string& name) const;
  void Clear() { entries.clear(); }

 private:
  template <class T>
  static void Hear(const T&);
  template <class... T>
  void ListenTo();
  template <class... T>
  void StopListening();
  static inline RecordLog* active = nullptr;
};

// A level with no start items, Classic, target Pie, next items Cookie or Muffin; edit the rest.
using TestSupport::MakeLevel;

// A test-case name from a description: letters and digits kept, everything else an underscore.
using TestSupport::CaseName;

class LevelFlowTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Builds the scene playing these levels (or, when empty and without a test level, the game's
  // level list) and runs no frame.
  void Compose(TableSceneOptions options);
  void Compose(std::shared_ptr<CustomLevel> level);
  // As if the player had accepted the policy in an earlier session.
  static void AcceptPolicyBefore();

  void Frames(int count) { clock.Frames(*scene, count); }
  void Seconds(float seconds) { clock.Seconds(*scene, seconds); }
  // Runs frames until `done` holds, at most `maxSeconds`; true if it held.
  bool RunUntil(const std::function<bool()>& done, float maxSeconds);
  // Runs the first frame and waits for the table to be laid out and the next item to land.
  void StartAndSettle();

  // Presses and releases the pointer on the centre of a UI element (two frames).
  void TapOn(const Engine::GameObject& element);
  void TapOn(const Engine::Component& element) { TapOn(element.gameObject()); }
  template <class T>
  void TapOn(const Engine::Ref<T>& element) {
    ASSERT_TRUE(element) << "no such element";
    TapOn(element->gameObject());
  }
  // The panel has finished appearing (active, opaque, taking touches) / is hidden (inactive).
  static bool IsShown(const Panel& panel);
  static bool IsHidden(const Panel& panel);

  // The next item waiting at the front, if any.
  Item* WaitingItem() const;
  // Presses on the waiting item, slides it to x and lets go, as a player launches it.
  void Shoot(float x);

  static int SavedLevelIndex();
  static int SavedCurrency();
  static int SavedRewardProgress();

  Engine::TestClock clock{0.02f};
  std::unique_ptr<Engine::Scene> scene;
  TableSceneParts table;
  UiSceneParts ui;
  std::unique_ptr<RecordLog> log;
  std::vector<std::string> openedUrls;
};

}  // namespace LevelFlowTesting
