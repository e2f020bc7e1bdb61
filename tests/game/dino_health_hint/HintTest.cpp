#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "DinoFixture.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "game/gameplay/hint/HelpCloudAnimation.hpp"
#include "game/gameplay/hint/IconTemplateData.hpp"
#include "game/gameplay/levels/LevelsManager.hpp"
#include "game/gameplay/spawner/ItemsSpawner.hpp"
#include "game/ui/AnimationManager.hpp"

namespace {
using namespace DinoTesting;

// The hint cloud on the table, with no items built: only the records a test publishes move it.
class HintTest : public DinoTest {
 protected:
  void SetUpLevel(int levelIndex, const std::function<void(CustomLevel&)>& edit = {}) {
    ComposeTable(MakeLevel(edit), true);
    table.spawner->items.clear();
    cloud = dinoUi.cloud;
    ASSERT_NE(cloud, nullptr);
    cloud->levelIndex = levelIndex;  // the index of the level started last
    Frames(1);
    spawnedAt = log->First("LevelSpawned");
    ASSERT_GE(spawnedAt, 0.0);
  }
  bool RecipeShown() const { return !cloud->tutorial->IsHidden(); }
  bool TargetShown() const { return !cloud->target->IsHidden(); }
  static float Opacity(const AnimationManager& group) {
    return group.gameObject().GetComponent<Engine::CanvasGroup>()->alpha;
  }
  // The kinds the recipe's icons picture.
  std::vector<int> RecipeKinds() const {
    std::vector<int> kinds;
    const auto& icons = table.spawner->itemsUiTutorial;
    for (const auto& t : {cloud->item1, cloud->item2, cloud->result})
      kinds.push_back(static_cast<int>(std::find(icons.begin(), icons.end(), t) - icons.begin()));
    return kinds;
  }
  // Runs until this many seconds after `from`.
  void RunTo(double from, double t) { Seconds(static_cast<float>(from + t - Now())); }

  HelpCloud* cloud = nullptr;
  double spawnedAt = 0.0;
};

// The cloud appears 0.7 s after the spawn (0.3 s delay, 0.4 s clip) and its clip then decides: the
// recipe for 4 s and the target after a 0.5 s pause on the first levels, the target at once later.
struct OpeningCase {
  int levelIndex;
  std::vector<std::tuple<double, bool, bool>> expected;  // time after the spawn, recipe shown, target shown
};

class CloudOpening : public HintTest, public ::testing::WithParamInterface<OpeningCase> {};

TEST_P(CloudOpening, PlaysTheRecipeFirstOnlyOnTheFirstLevels) {
  SetUpLevel(GetParam().levelIndex);
  for (const auto& [t, recipe, target] : GetParam().expected) {
    RunTo(spawnedAt, t);
    EXPECT_EQ(RecipeShown(), recipe) << "at " << t << " s";
    EXPECT_EQ(TargetShown(), target) << "at " << t << " s";
    if (recipe) {
      EXPECT_NEAR(Opacity(*cloud->tutorial), 1.0f, 1e-3f) << "the group's clip has faded it in";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Hint, CloudOpening,
    ::testing::Values(
        OpeningCase{
            1, {{0.6, false, false}, {1.0, true, false}, {4.6, true, false}, {4.8, false, false}, {5.3, false, true}}},
        OpeningCase{2, {{0.6, false, false}, {0.8, false, true}, {6.0, false, true}}}),
    [](const auto& info) { return "levelIndex" + std::to_string(info.param.levelIndex); });

// Stuck detection: S a throw, M a merge to a Muffin (the first makes it the highest kind), N a merge to
// a CupCake (a new highest kind); '.' starts the level.
struct StuckCase {
  const char* what;
  const char* moves;
  bool hint;
};

class Stuck : public HintTest, public ::testing::WithParamInterface<StuckCase> {};

TEST_P(Stuck, FiveThrowsOrFiveMergesWithoutANewBestShowTheRecipeOfTheHighestKind) {
  const StuckCase& c = GetParam();
  SetUpLevel(7);
  RunTo(spawnedAt, 1.0);
  ASSERT_TRUE(TargetShown());
  for (const char* m = c.moves; *m; ++m) {
    if (*m == '.') RequestPlay();
    if (*m == 'S') StopDrag(nullptr, nullptr).Invoke();
    if (*m == 'M') MergeItems(static_cast<int>(ItemType::Muffin), Engine::Vector3(0, 0, 5)).Invoke();
    if (*m == 'N') MergeItems(static_cast<int>(ItemType::CupCake), Engine::Vector3(0, 0, 5)).Invoke();
  }
  const double at = Now();
  RunTo(at, 0.45);
  EXPECT_FALSE(RecipeShown()) << c.what << ": not before the 0.5 s pause";
  EXPECT_EQ(TargetShown(), !c.hint) << c.what << ": the target makes way for the recipe";
  RunTo(at, 0.6);
  ASSERT_EQ(RecipeShown(), c.hint) << c.what;
  if (!c.hint) return;
  const int highest = cloud->currentItemId;
  EXPECT_EQ(RecipeKinds(), (std::vector<int>{highest, highest, highest + 1})) << c.what;
  RunTo(at, 4.4);
  EXPECT_TRUE(RecipeShown()) << c.what << ": for 4 s";
  RunTo(at, 4.6);
  EXPECT_FALSE(RecipeShown()) << c.what;
  EXPECT_FALSE(TargetShown()) << c.what;
  RunTo(at, 5.1);
  EXPECT_TRUE(TargetShown()) << c.what << ": then the target again";
}

INSTANTIATE_TEST_SUITE_P(Hint, Stuck,
                         ::testing::Values(StuckCase{"five throws in a row", ".SSSSS", true},
                                           StuckCase{"five merges without a new highest kind", ".MMMMMM", true},
                                           StuckCase{"four throws a merge four throws", ".SSSSMSSSS", false},
                                           StuckCase{"a new highest kind as the fifth merge", ".MMMMMN", false},
                                           StuckCase{"five throws before the level is in play", "SSSSS", false}),
                         [](const auto& info) { return CaseName(info.param.what); });

TEST_F(HintTest, TheNextLevelCountsItsOwnHighestKind) {
  SetUpLevel(7, [](CustomLevel& l) { l.itemToWin = ItemType::Donut; });
  RequestPlay();
  MergeItems(static_cast<int>(ItemType::Donut), Engine::Vector3(0, 0, 5)).Invoke();  // this level is won
  ASSERT_EQ(cloud->currentItemId, static_cast<int>(ItemType::Donut));
  LevelSpawned(table.levels->testLevel.get()).Invoke();  // the next level, with the same target
  RequestPlay();
  for (int i = 0; i < 5; ++i) StopDrag(nullptr, nullptr).Invoke();
  Seconds(0.6f);
  EXPECT_TRUE(RecipeShown()) << "stuck on the new level, whatever the last one reached";
  EXPECT_EQ(RecipeKinds(), (std::vector<int>{0, 0, 1})) << "nothing made yet: from the first kind";
}

// The recipe the cloud opens with: from the highest kind of the level's next items; the last kind
// has no next one, so it shows how the last kind is made.
struct RecipeCase {
  ItemType highestStart;
  std::vector<int> kinds;
};

class StartRecipe : public HintTest, public ::testing::WithParamInterface<RecipeCase> {};

TEST_P(StartRecipe, ShowsTwoOfTheHighestStartKindMakingTheNext) {
  SetUpLevel(0, [&](CustomLevel& l) { l.maximumStartItem = GetParam().highestStart; });
  EXPECT_EQ(RecipeKinds(), GetParam().kinds);
  EXPECT_EQ(cloud->items.size(), 4u) << "the target and three recipe icons";
}

INSTANTIATE_TEST_SUITE_P(Hint, StartRecipe,
                         ::testing::Values(RecipeCase{ItemType::Cookie, {0, 0, 1}},
                                           RecipeCase{ItemType::Donut, {3, 3, 4}},
                                           RecipeCase{ItemType::Pie, {7, 7, 8}}),
                         [](const auto& info) { return std::string(ToString(info.param.highestStart)); });

// Icons keep their templates' placement, except that a level needing one target item centres it.
class TargetIcon : public HintTest, public ::testing::WithParamInterface<int> {};

TEST_P(TargetIcon, IsCentredWhenTheLevelNeedsOneTargetItem) {
  const int toWin = GetParam();
  ComposeTable(MakeLevel([&](CustomLevel& l) { l.numberItemsToWin = toWin; }), true);
  cloud = dinoUi.cloud;
  const Engine::Vector3 saved = cloud->parent->LocalPosition();
  ASSERT_NE(saved.x, 0.0f) << "the holder's own place is off centre";
  // Icons placed off their holders' centres and scaled, so that each rule shows.
  for (auto* list : {&table.spawner->itemsUI, &table.spawner->itemsUiTutorial})
    for (auto& icon : *list) {
      Engine::ObjectTemplate placed = *icon;
      IconTemplateData::Write(placed, {Engine::Vector3(25.0f, 7.0f, 0.0f), Engine::Vector3(1.6f)});
      icon = std::make_shared<const Engine::ObjectTemplate>(placed);
    }
  Frames(2);
  const Engine::Transform& target = cloud->items.at(0)->transform();
  EXPECT_EQ(target.Parent(), cloud->parent);
  if (toWin == 1) {
    EXPECT_FLOAT_EQ(cloud->parent->LocalPosition().x, 0.0f);
    EXPECT_FLOAT_EQ(cloud->parent->LocalPosition().y, saved.y);
    EXPECT_FLOAT_EQ(target.LocalPosition().x, 0.0f);
  } else {
    EXPECT_FLOAT_EQ(cloud->parent->LocalPosition().x, saved.x);
    EXPECT_FLOAT_EQ(target.LocalPosition().x, 25.0f);
  }
  EXPECT_FLOAT_EQ(target.LocalPosition().y, 7.0f);
  EXPECT_FLOAT_EQ(target.localScale.x, 1.6f) << "the target keeps its size";
  const Engine::Transform& recipe = cloud->items.at(1)->transform();
  EXPECT_FLOAT_EQ(recipe.LocalPosition().x, 25.0f);
  EXPECT_FLOAT_EQ(recipe.localScale.x, 1.0f) << "recipe icons are drawn 1.6 times smaller";
}

INSTANTIATE_TEST_SUITE_P(Hint, TargetIcon, ::testing::Values(1, 3),
                         [](const auto& info) { return "toWin" + std::to_string(info.param); });

TEST_F(HintTest, HidingTheCloudDuringTheRecipeEndsItWithoutTheTarget) {
  SetUpLevel(1);
  RunTo(spawnedAt, 2.0);
  ASSERT_TRUE(RecipeShown());
  game->isGameWin = true;
  Eat().Invoke();  // the win item reached the mouth
  EXPECT_TRUE(cloud->animation->isHide);
  RunTo(spawnedAt, 7.0);
  EXPECT_FALSE(RecipeShown());
  EXPECT_FALSE(TargetShown());
  EXPECT_FLOAT_EQ(cloud->transform().localScale.x, 0.0f) << "the hide clip has shrunk it away";
}

TEST_F(HintTest, ACloudHiddenBeforeItAppearedStaysHidden) {
  SetUpLevel(7);
  game->isGameWin = true;
  Eat().Invoke();  // within the 0.3 s before the cloud shows
  RunTo(spawnedAt, 2.0);
  EXPECT_TRUE(cloud->animation->isHide);
  EXPECT_FALSE(cloud->animation->animator->IsInState("Show"));
  EXPECT_FLOAT_EQ(cloud->transform().localScale.x, 0.0f);
  EXPECT_FALSE(TargetShown());
}

}  // namespace
