#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "GameplayFixture.hpp"
#include "engine/anim/Animator.hpp"
#include "game/gameplay/items/ItemTemplateData.hpp"
#include "game/gameplay/levels/LevelsManager.hpp"
#include "game/gameplay/spawner/SpawnLayouts.hpp"

namespace {
using Engine::Vector3;
using GameplayTesting::MakeLevel;

// Where and when each start item was placed, seen at the end of the frame that placed it.
struct Placement {
  Vector3 position;
  double time;
  ItemType kind;
};

class SpawnerTest : public GameplayTesting::GameplayTest {
 protected:
  // Runs the level's first frames and records each start item as it appears.
  std::vector<Placement> WatchStartItems(float seconds) {
    std::vector<Placement> seen;
    std::vector<Engine::GameObject*> known;
    const int frames = static_cast<int>(seconds / clock.frameSeconds);
    for (int i = 0; i < frames; ++i) {
      Frames(1);
      for (const auto& ref : game->items) {
        Engine::GameObject* object = ref.Get();
        if (!object || std::find(known.begin(), known.end(), object) != known.end()) continue;
        known.push_back(object);
        const Item* item = object->GetComponent<Item>();
        if (item->isStartItem) seen.push_back({object->transform().Position(), Engine::Time::SinceStart(), item->id});
      }
    }
    return seen;
  }

  // The next item after each of `shots` launches of the waiting item.
  std::vector<ItemType> NextItemsOverShots(int shots) {
    std::vector<ItemType> kinds;
    for (int i = 0; i < shots; ++i) {
      const auto launched = Launch();
      if (!launched) break;
      kinds.push_back(*launched);
      Seconds(1.5f);
    }
    return kinds;
  }
};

TEST(SpawnLayouts, EachLayoutHasTheCountInItsNameOfDistinctPointsOnTheTable) {
  for (SpawnTemplate layout : AllSpawnTemplates) {
    const std::string name(ToString(layout));
    const int count = std::stoi(name.substr(name.find('_') + 1));
    const auto positions = SpawnLayoutPositions(layout);
    EXPECT_EQ(static_cast<int>(positions.size()), count) << name;
    for (size_t i = 0; i < positions.size(); ++i) {
      EXPECT_EQ(positions[i].y, 1.0f) << name;
      EXPECT_LE(std::fabs(positions[i].x), 1.45f) << name;
      EXPECT_GE(positions[i].z, 3.0f) << name;
      EXPECT_LE(positions[i].z, 8.2f) << name;
      for (size_t j = 0; j < i; ++j) EXPECT_NE(positions[i], positions[j]) << name << " repeats a point";
    }
  }
}

TEST_F(SpawnerTest, LayersStackOnTheTallestItemOfEachFloorAndSkipEmptyEntriesWithoutDelay) {
  Compose(MakeLevel([](CustomLevel& l) {
    l.spawnTemplate = SpawnTemplate::threeInRow_9max;
    l.StartItemsFloors = {Floor{{ItemType::Cookie, std::nullopt, ItemType::Cookie}}, Floor{{ItemType::Muffin}}};
  }));
  // Templates 0.8 and 0.6 high: the layers go to 0.8 + 0.07 and 0.87 + 0.6 + 0.07.
  for (auto [kind, height] : {std::pair{ItemType::Cookie, 0.8f}, std::pair{ItemType::Muffin, 0.6f}}) {
    auto tall = std::make_shared<Engine::ObjectTemplate>(*spawner->items[static_cast<size_t>(kind)]);
    ItemTemplateData::Write(*tall, kind, height);
    spawner->items[static_cast<size_t>(kind)] = tall;
  }
  const auto placed = WatchStartItems(1.0f);
  ASSERT_EQ(placed.size(), 3u);
  const auto layout = SpawnLayoutPositions(SpawnTemplate::threeInRow_9max);
  EXPECT_NEAR(placed[0].position.y, 0.87f, 1e-4f);
  EXPECT_NEAR(placed[1].position.y, 0.87f, 1e-4f);
  EXPECT_NEAR(placed[2].position.y, 1.54f, 1e-4f);
  // Entry i takes position i; the empty entry leaves position 1 of the first layer free.
  EXPECT_EQ(Vector3(placed[0].position.x, 0, placed[0].position.z), Vector3(layout[0].x, 0, layout[0].z));
  EXPECT_EQ(Vector3(placed[1].position.x, 0, placed[1].position.z), Vector3(layout[2].x, 0, layout[2].z));
  EXPECT_EQ(Vector3(placed[2].position.x, 0, placed[2].position.z), Vector3(layout[0].x, 0, layout[0].z));
  // 0.1 s apart, the empty entry costing nothing.
  EXPECT_NEAR(placed[1].time - placed[0].time, 0.1, 0.021);
  EXPECT_NEAR(placed[2].time - placed[1].time, 0.1, 0.021);
  EXPECT_EQ(log->Count("AllStartItemsSpawned"), 1);
  EXPECT_EQ(log->Count("SpawnItem"), 1) << "only the next item is announced, not the start items";
}

TEST_F(SpawnerTest, RandomLayoutIsAPermutationThatLaterLevelsOfTheLayoutKeep) {
  const auto floor = Floor{{ItemType::Cookie, ItemType::Muffin, ItemType::CupCake, ItemType::Donut, ItemType::Pancake}};
  auto shuffled = MakeLevel([&](CustomLevel& l) {
    l.spawnTemplate = SpawnTemplate::plus_5max;
    l.isRandomSpawn = true;
    l.StartItemsFloors = {floor};
  });
  Compose(shuffled);
  const auto first = WatchStartItems(1.0f);
  const auto original = SpawnLayoutPositions(SpawnTemplate::plus_5max);
  const auto permuted = spawner->spawnPositions[SpawnTemplate::plus_5max];
  ASSERT_EQ(first.size(), original.size());
  EXPECT_NE(permuted, original) << "this seed shuffles";
  EXPECT_TRUE(std::is_permutation(permuted.begin(), permuted.end(), original.begin()));
  for (size_t i = 0; i < first.size(); ++i) {
    EXPECT_EQ(first[i].position.x, permuted[i].x);
    EXPECT_EQ(first[i].position.z, permuted[i].z);
  }
  // The next level with this layout, not shuffled, starts from the shuffled order.
  parts.levels->testLevel = MakeLevel([&](CustomLevel& l) {
    l.spawnTemplate = SpawnTemplate::plus_5max;
    l.StartItemsFloors = {floor};
  });
  LevelTransitionStarted().Invoke();
  const auto second = WatchStartItems(1.0f);
  ASSERT_EQ(second.size(), permuted.size());
  for (size_t i = 0; i < second.size(); ++i) EXPECT_EQ(second[i].position.x, permuted[i].x);
}

TEST_F(SpawnerTest, ScriptedNextItemsComeFirstInOrderThenRandomOnes) {
  Compose(MakeLevel([](CustomLevel& l) {
    l.orderSpamItems = {ItemType::Donut, ItemType::Waffle};
    l.maximumStartItem = ItemType::Cookie;
  }));
  SpawnLevel();
  RequestPlay();
  EXPECT_EQ(NextItemsOverShots(4),
            (std::vector<ItemType>{ItemType::Donut, ItemType::Waffle, ItemType::Cookie, ItemType::Cookie}));
}

struct DrawCase {
  const char* what;
  int min, max;
  std::vector<ItemType> excluded;
  std::vector<int> possible;
};

class ExclusionDraw : public SpawnerTest, public ::testing::WithParamInterface<DrawCase> {};

TEST_P(ExclusionDraw, DrawsOnlyAllowedKindsAndAlwaysEnds) {
  const DrawCase& c = GetParam();
  Compose(MakeLevel());
  spawner->minSpawnItemId = c.min;
  spawner->maxSpawnItemId = c.max;
  spawner->excludedItems = c.excluded;
  std::map<int, int> drawn;
  for (int i = 0; i < 600; ++i) ++drawn[spawner->GenerateRandomId()];
  std::vector<int> kinds;
  for (auto [kind, count] : drawn) kinds.push_back(kind);
  EXPECT_EQ(kinds, c.possible) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, ExclusionDraw,
    ::testing::Values(
        DrawCase{"no exclusions", 0, 2, {}, {0, 1, 2}},
        DrawCase{"ends excluded", 0, 2, {ItemType::Cookie, ItemType::CupCake}, {1}},
        DrawCase{"excluded outside the range", 1, 3, {ItemType::Cookie}, {1, 2, 3}},
        DrawCase{"every kind excluded: exclusions cannot hold", 0, 1, {ItemType::Cookie, ItemType::Muffin}, {0, 1}}));

struct WideningCase {
  ItemType target;
  int maxBefore, merged, maxAfter;
};

class RangeWidening : public SpawnerTest, public ::testing::WithParamInterface<WideningCase> {};

TEST_P(RangeWidening, GrowsWithMergesBelowTheKindUnderTheTarget) {
  const WideningCase c = GetParam();
  Compose(MakeLevel([&](CustomLevel& l) { l.itemToWin = c.target; }));
  SpawnLevel();
  spawner->maxSpawnItemId = c.maxBefore;
  spawner->CheckSpawnItemId(MergeItems(c.merged, Vector3(0.0f)));
  EXPECT_EQ(spawner->maxSpawnItemId, c.maxAfter);
}

INSTANTIATE_TEST_SUITE_P(Merges, RangeWidening,
                         ::testing::Values(WideningCase{ItemType::Pie, 1, 3, 3},  // Donut raises Muffin
                                           WideningCase{ItemType::Pie, 1, 6, 6},
                                           WideningCase{ItemType::Pie, 1, 7, 1},  // PieceOfCake = Pie - 1
                                           WideningCase{ItemType::Pie, 4, 2, 4},  // never shrinks
                                           WideningCase{ItemType::Donut, 1, 2, 1}));

struct KickCase {
  const char* what;
  bool partnerOnTable, partnerIsShotItem;
  SpawnType spawnType;
  bool aimed;
};

class MergedItemKick : public SpawnerTest, public ::testing::WithParamInterface<KickCase> {};

TEST_P(MergedItemKick, ManagedLevelsThrowOntoAPartnerElseKickAtRandom) {
  const KickCase& c = GetParam();
  Compose(MakeLevel([&](CustomLevel& l) { l.spawnType = c.spawnType; }));
  SpawnLevel();
  RequestPlay();
  const Vector3 partnerAt(1.45f, 0.0f, 8.0f);
  if (c.partnerOnTable) Place(ItemType::Donut, partnerAt)->isShotItem = c.partnerIsShotItem;
  const Vector3 mergeAt(-1.0f, 0.5f, 5.0f);
  Item* made = spawner->SpawnNewItem(static_cast<int>(ItemType::Donut), mergeAt, true);
  ASSERT_NE(made, nullptr);
  EXPECT_NEAR(made->transform().Position().y, 1.5f, 1e-5f) << "made 1 above the merge point";
  EXPECT_TRUE(made->animator->IsTriggerSet("Spawn"));
  const Vector3 v = made->rb->Velocity();
  const Vector3 towards = glm::normalize(Vector3(partnerAt.x - mergeAt.x, 0, partnerAt.z - mergeAt.z));
  const float heading = glm::dot(glm::normalize(Vector3(v.x, 0, v.z)), towards);
  const float elevation = std::atan2(v.y, std::sqrt(v.x * v.x + v.z * v.z)) * Engine::Math::Rad2Deg;
  if (c.aimed) {
    EXPECT_NEAR(heading, 1.0f, 1e-4f) << c.what;
    EXPECT_NEAR(elevation, 68.0f, 0.01f) << c.what;
  } else {
    // Random kick: impulse (-3..3, 7..10, 2..4) on the item's mass.
    EXPECT_GE(v.y * made->rb->mass, 7.0f - 1e-3f) << c.what;
    EXPECT_LE(v.y * made->rb->mass, 10.0f + 1e-3f) << c.what;
    EXPECT_GE(v.z * made->rb->mass, 2.0f - 1e-3f) << c.what;
    EXPECT_LE(v.z * made->rb->mass, 4.0f + 1e-3f) << c.what;
  }
}

INSTANTIATE_TEST_SUITE_P(Partners, MergedItemKick,
                         ::testing::Values(KickCase{"managed, partner", true, false, SpawnType::ManagedSpawn, true},
                                           KickCase{"managed, only a shot item", true, true, SpawnType::ManagedSpawn,
                                                    false},
                                           KickCase{"managed, none", false, false, SpawnType::ManagedSpawn, false},
                                           KickCase{"random, partner", true, false, SpawnType::RandomSpawn, false}));

TEST_F(SpawnerTest, NoNextItemOnceTheShotsAreUsedUpUntilARevive) {
  Compose(MakeLevel([](CustomLevel& l) { l.numberOfShots = 1; }));
  SpawnLevel();
  RequestPlay();
  NextItemsOverShots(1);
  Seconds(2.0f);
  EXPECT_EQ(WaitingItem(), nullptr);
  EXPECT_FALSE(spawner->isSpawned);
  MovesAdded(5).Invoke();
  EXPECT_NE(WaitingItem(), nullptr) << "spawned at once";
  const int spawned = log->Count("SpawnItem");
  MovesAdded(5).Invoke();
  EXPECT_EQ(log->Count("SpawnItem"), spawned) << "one is waiting already";
}

TEST_F(SpawnerTest, BonusDropFallsOntoTheTableEveryFewSecondsWhileTheLevelRuns) {
  Compose(MakeLevel([](CustomLevel& l) { l.spawnEvent = true; }));
  SpawnLevel();
  RequestPlay();
  log->Clear();
  Seconds(31.0f);
  std::vector<GameplayTesting::Logged> drops;
  for (const auto& spawned : log->Named("SpawnItem"))
    if (spawned.position.y == 5.0f) drops.push_back(spawned);  // not the items made by merges
  ASSERT_GE(drops.size(), 2u);
  ASSERT_LE(drops.size(), 5u);
  for (size_t i = 1; i < drops.size(); ++i) {
    EXPECT_GE(drops[i].time - drops[i - 1].time, 6.0 - 0.03);
    EXPECT_LE(drops[i].time - drops[i - 1].time, 15.0 + 0.03);
  }
  for (const auto& drop : drops) {
    EXPECT_LE(drop.a, 1) << "within the random range";
    EXPECT_GE(drop.position.z, 4.0f);
    EXPECT_LE(drop.position.z, 8.0f);
    EXPECT_LE(std::fabs(drop.position.x), 1.45f);
  }
}

}  // namespace
