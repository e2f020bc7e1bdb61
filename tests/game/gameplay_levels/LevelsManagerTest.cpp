#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

#include "engine/core/Random.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/TestClock.hpp"
#include "engine/store/Store.hpp"
#include "game/framework/events/Records.hpp"
#include "game/framework/save/GameState.hpp"
#include "game/framework/save/TestHooks.hpp"
#include "game/gameplay/controller/Game.hpp"
#include "game/gameplay/levels/LevelValidation.hpp"
#include "game/gameplay/levels/LevelsManager.hpp"

namespace {

// A scene holding only a level manager, with a fresh in-memory save and a seeded generator; it
// records every LevelSpawned and LevelStarted.
class LevelsManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Store::SetDefault(Engine::Store::OpenInMemory());
    SaveSystem::Internal::ResetForTests();
    Engine::Random::Seed(7);
    Orvel::Event<LevelSpawned>::AddListener(this, &LevelsManagerTest::OnLevelSpawned);
    Orvel::Event<LevelStarted>::AddListener(this, &LevelsManagerTest::OnLevelStarted);
    scene = std::make_unique<Engine::Scene>();
  }
  void TearDown() override {
    scene.reset();
    Orvel::Event<LevelSpawned>::RemoveListener(this, &LevelsManagerTest::OnLevelSpawned);
    Orvel::Event<LevelStarted>::RemoveListener(this, &LevelsManagerTest::OnLevelStarted);
    SaveSystem::Internal::ResetForTests();
    Engine::Store::SetDefault(nullptr);
  }

  static std::vector<std::shared_ptr<CustomLevel>> MakeLevels(int count) {
    std::vector<std::shared_ptr<CustomLevel>> levels;
    for (int i = 0; i < count; ++i) {
      levels.push_back(std::make_shared<CustomLevel>());
      levels.back()->name = "level " + std::to_string(i);
    }
    return levels;
  }

  LevelsManager& AddManager(int count, std::shared_ptr<CustomLevel> testLevel = nullptr) {
    LevelsManager* added = nullptr;
    scene->Batch([&] {
      added = scene->CreateObject("Levels").AddComponent<LevelsManager>();
      added->customLevels = MakeLevels(count);
      added->testLevel = std::move(testLevel);
    });
    manager = added;
    return *added;
  }

  static void SetSavedIndex(int index) { GameState::Default().Get<LevelIndexSavable>()->SetValue(index); }

  // The list position of a spawned definition; -1 when it is not from the list.
  int ListIndex(const CustomLevel* level) const {
    const auto& list = manager->customLevels;
    const auto found = std::find_if(list.begin(), list.end(), [&](const auto& l) { return l.get() == level; });
    return found == list.end() ? -1 : static_cast<int>(found - list.begin());
  }

  void Frame() { Engine::TestClock{}.Frames(*scene, 1); }

  void OnLevelSpawned(const LevelSpawned& e) {
    spawned.push_back(e.CustomLevel);
    if (whenSpawned) whenSpawned();
  }
  void OnLevelStarted(const LevelStarted& e) { started.push_back(e); }

  std::unique_ptr<Engine::Scene> scene;
  LevelsManager* manager = nullptr;
  std::vector<const CustomLevel*> spawned;
  std::vector<LevelStarted> started;
  std::function<void()> whenSpawned;
};

TEST_F(LevelsManagerTest, FirstFrameSpawnsTheSavedLevelOnce) {
  SetSavedIndex(3);
  AddManager(12);
  EXPECT_TRUE(spawned.empty()) << "subscribers created with the manager must get the first spawn";
  Frame();
  ASSERT_EQ(spawned.size(), 1u);
  EXPECT_EQ(ListIndex(spawned[0]), 3);
  Engine::TestClock{}.Frames(*scene, 5);
  EXPECT_EQ(spawned.size(), 1u);
}

TEST_F(LevelsManagerTest, TransitionClearsTheTableThenSpawnsTheNewSavedLevel) {
  AddManager(12);
  Game* game = nullptr;
  scene->Batch([&] { game = scene->CreateObject("Game").AddComponent<Game>(); });
  Frame();
  std::vector<Engine::Ref<Engine::GameObject>> items;
  for (int i = 0; i < 3; ++i) {
    Engine::GameObject& item = scene->CreateObject("item");
    game->items.emplace_back(&item);
    items.emplace_back(&item);
  }
  bool tableWasClear = false;
  whenSpawned = [&] {
    tableWasClear = std::none_of(items.begin(), items.end(), [](const auto& item) { return item && item->IsAlive(); });
  };

  SetSavedIndex(4);
  LevelTransitionStarted().Invoke();
  ASSERT_EQ(spawned.size(), 2u);
  EXPECT_EQ(ListIndex(spawned[1]), 4);
  EXPECT_TRUE(tableWasClear) << "the new level was announced with the old items still in play";
}

TEST_F(LevelsManagerTest, SavedIndexChoosesTheDefinition) {
  auto& levels = AddManager(12);
  for (int index : {0, 4, 5, 11}) EXPECT_EQ(&levels.GetCustomLevel(index), levels.customLevels[index].get());
  EXPECT_TRUE(levels.PlayedLevels().empty()) << "indices inside the list make no random pick";

  // Past the end: one of 5..11, and the pick is remembered.
  const int pick = ListIndex(&levels.GetCustomLevel(12));
  EXPECT_GE(pick, 5);
  EXPECT_LE(pick, 11);
  EXPECT_EQ(levels.PlayedLevels(), std::deque<int>{pick});
}

TEST_F(LevelsManagerTest, TestLevelIsUsedForEveryIndexAndStartKeepsTheSavedIndex) {
  auto testLevel = std::make_shared<CustomLevel>();
  SetSavedIndex(20);
  AddManager(12, testLevel);
  Frame();
  LevelStartRequested(20).Invoke();
  SetSavedIndex(2);
  LevelTransitionStarted().Invoke();
  LevelStartRequested(2).Invoke();

  EXPECT_EQ(spawned, (std::vector<const CustomLevel*>{testLevel.get(), testLevel.get()}));
  ASSERT_EQ(started.size(), 2u);
  EXPECT_EQ(started[0].LevelIndex, 20);
  EXPECT_EQ(started[1].LevelIndex, 2);
  for (const auto& s : started) {
    EXPECT_EQ(s.RequiredProgress, 1);
    EXPECT_EQ(s.Difficulty, 1.0f);
  }
}

// Seven spawns past the end of a list of 12, each a replay of the same saved index: every pick is
// fresh, comes from 5..11 and differs from the five before it; the seventh may be the first again.
TEST_F(LevelsManagerTest, RandomPicksPastTheEndAvoidTheLastFive) {
  SetSavedIndex(12);
  AddManager(12);
  Frame();
  for (int i = 1; i < 7; ++i) LevelTransitionStarted().Invoke();
  ASSERT_EQ(spawned.size(), 7u);
  std::vector<int> picks;
  for (const CustomLevel* level : spawned) picks.push_back(ListIndex(level));
  for (std::size_t i = 0; i < picks.size(); ++i) {
    EXPECT_GE(picks[i], 5);
    for (std::size_t back = 1; back <= 5 && back <= i; ++back) EXPECT_NE(picks[i], picks[i - back]) << i;
  }
  EXPECT_EQ(manager->PlayedLevels(), std::deque<int>(picks.end() - 5, picks.end()));
}

// With 7 candidates the seventh pick is either the first one again or the one never drawn; over
// many seeds both happen, so the rule excludes exactly five and not more.
TEST_F(LevelsManagerTest, SeventhPickMayRepeatTheFirst) {
  auto& levels = AddManager(12);
  int repeats = 0, fresh = 0;
  for (std::uint32_t seed = 1; seed <= 200; ++seed) {
    Engine::Random::Seed(seed);
    LevelsManager picker;  // a fresh in-memory history per run
    picker.customLevels = levels.customLevels;
    std::vector<int> picks;
    for (int i = 0; i < 7; ++i) picks.push_back(picker.GetRandomLevel());
    const bool drawnBefore = std::find(picks.begin(), picks.end() - 1, picks[6]) != picks.end() - 1;
    if (picks[6] == picks[0])
      ++repeats;
    else if (!drawnBefore)
      ++fresh;
    else
      ADD_FAILURE() << "seed " << seed << ": seventh pick repeats one of the five before it";
  }
  EXPECT_GT(repeats, 0);
  EXPECT_GT(fresh, 0);
}

// Lists too short for the rule still give a pick at once, never loop, and avoid as many recent
// picks as they can; a list of five or fewer draws from all of it.
TEST_F(LevelsManagerTest, ShortListsPickWithoutLooping) {
  struct Case {
    int length, lowest, avoided;
  };
  for (const Case c :
       {Case{1, 0, 0}, Case{3, 0, 2}, Case{5, 0, 4}, Case{6, 5, 0}, Case{8, 5, 2}, Case{10, 5, 4}, Case{11, 5, 5}}) {
    LevelsManager picker;
    picker.customLevels = MakeLevels(c.length);
    std::vector<int> picks;
    for (int i = 0; i < 60; ++i) picks.push_back(picker.GetRandomLevel());
    std::vector<bool> seen(c.length, false);
    for (std::size_t i = 0; i < picks.size(); ++i) {
      ASSERT_GE(picks[i], c.lowest) << "length " << c.length;
      ASSERT_LT(picks[i], c.length) << "length " << c.length;
      seen[picks[i]] = true;
      for (std::size_t back = 1; back <= static_cast<std::size_t>(c.avoided) && back <= i; ++back)
        ASSERT_NE(picks[i], picks[i - back]) << "length " << c.length << ", pick " << i;
    }
    EXPECT_TRUE(std::all_of(seen.begin() + c.lowest, seen.end(), [](bool s) { return s; })) << c.length;
    EXPECT_LE(picker.PlayedLevels().size(), 5u);
  }
}

TEST_F(LevelsManagerTest, NoDefinitionAtAllIsALogicError) {
  LevelsManager empty;
  EXPECT_THROW(empty.GetCustomLevel(0), std::logic_error);
  EXPECT_THROW(empty.GetRandomLevel(), std::logic_error);
}

}  // namespace
