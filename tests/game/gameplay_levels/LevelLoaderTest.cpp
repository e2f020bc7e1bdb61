#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>

#include "engine/resources/ResourceError.hpp"
#include "engine/resources/Resources.hpp"
#include "game/gameplay/levels/LevelLoader.hpp"
#include "game/gameplay/levels/LevelValidation.hpp"
#include "game/gameplay/spawner/SpawnLayouts.hpp"
#include "tests/support/TempFolder.hpp"

namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace {

// A complete, playable definition; each bad case changes one thing in it.
Json GoodLevel() {
  return Json::parse(R"({
    "gameType": "WihtShots", "spawnType": "ManagedSpawn", "numberOfShots": 12, "numberItemsToWin": 2,
    "itemToWin": "Waffle", "spawnTemplate": "threeInRow_9max", "isRandomSpawn": true, "spawnEvent": true,
    "StartItemsFloors": [["Cookie", null, "Donut"], ["Muffin", "CupCake", null, "Pancake"]],
    "minimumStartItem": "Muffin", "maximumStartItem": "Donut",
    "orderSpamItems": ["CupCake", "Cookie"], "excludeFromSpawn": ["Muffin"] })");
}

template <class F>
std::string ErrorOf(F&& load) {
  try {
    load();
  } catch (const Engine::ResourceError& e) {
    return e.what();
  }
  return "(no error)";
}

TEST(LevelLoaderTest, ReadsEveryFieldOfADefinition) {
  const auto level = LevelLoader::FromJson(GoodLevel(), "data/levels/007.json");
  EXPECT_EQ(level->gameType, GameType::WihtShots);
  EXPECT_EQ(level->spawnType, SpawnType::ManagedSpawn);
  EXPECT_EQ(level->numberOfShots, 12);
  EXPECT_EQ(level->numberItemsToWin, 2);
  EXPECT_EQ(level->itemToWin, ItemType::Waffle);
  EXPECT_EQ(level->spawnTemplate, SpawnTemplate::threeInRow_9max);
  EXPECT_TRUE(level->isRandomSpawn);
  EXPECT_TRUE(level->spawnEvent);
  ASSERT_EQ(level->StartItemsFloors.size(), 2u);
  const std::vector<std::optional<ItemType>> bottom{ItemType::Cookie, std::nullopt, ItemType::Donut};
  const std::vector<std::optional<ItemType>> top{ItemType::Muffin, ItemType::CupCake, std::nullopt, ItemType::Pancake};
  EXPECT_EQ(level->StartItemsFloors[0].floor, bottom);
  EXPECT_EQ(level->StartItemsFloors[1].floor, top);
  EXPECT_EQ(level->minimumStartItem, ItemType::Muffin);
  EXPECT_EQ(level->maximumStartItem, ItemType::Donut);
  EXPECT_EQ(level->orderSpamItems, (std::vector<ItemType>{ItemType::CupCake, ItemType::Cookie}));
  EXPECT_EQ(level->excludeFromSpawn, std::vector<ItemType>{ItemType::Muffin});
}

struct BadCase {
  const char* what;
  std::function<void(Json&)> change;
  const char* message;  // after "data/levels/007.json: "
};

class BadLevelTest : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadLevelTest, IsRejectedNamingFileEntryAndProblem) {
  Json json = GoodLevel();
  GetParam().change(json);
  EXPECT_EQ(ErrorOf([&] { LevelLoader::FromJson(json, "data/levels/007.json"); }),
            std::string("data/levels/007.json: ") + GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadLevelTest,
    ::testing::Values(
        BadCase{"misspelt kind in a floor", [](Json& j) { j["StartItemsFloors"][1][3] = "Cokie"; },
                "StartItemsFloors[1][3]: unknown item kind 'Cokie'"},
        BadCase{"kind given by number", [](Json& j) { j["orderSpamItems"][1] = 0; },
                "orderSpamItems[1]: expected an item kind name, got 0"},
        BadCase{"misspelt excluded kind", [](Json& j) { j["excludeFromSpawn"][0] = "muffin"; },
                "excludeFromSpawn[0]: unknown item kind 'muffin'"},
        BadCase{"target outside the ladder", [](Json& j) { j["itemToWin"] = "Cake"; },
                "itemToWin: unknown item kind 'Cake'"},
        BadCase{"target that no merge makes", [](Json& j) { j["itemToWin"] = "Cookie"; },
                "itemToWin: 'Cookie' cannot be a target: no merge makes it"},
        BadCase{"game type with the usual spelling", [](Json& j) { j["gameType"] = "WithShots"; },
                "gameType: unknown game type 'WithShots'"},
        BadCase{"unknown spawn type", [](Json& j) { j["spawnType"] = "Managed"; },
                "spawnType: unknown spawn type 'Managed'"},
        BadCase{"unknown layout", [](Json& j) { j["spawnTemplate"] = "threeInRow_10max"; },
                "spawnTemplate: unknown layout 'threeInRow_10max'"},
        BadCase{"missing field", [](Json& j) { j.erase("maximumStartItem"); }, "maximumStartItem: missing field"},
        BadCase{"misspelt field", [](Json& j) { j["numberOfShot"] = 5; }, "numberOfShot: unknown field"},
        BadCase{"number as text", [](Json& j) { j["numberOfShots"] = "12"; },
                "numberOfShots: expected a whole number, got \"12\""},
        BadCase{"fractional number", [](Json& j) { j["numberItemsToWin"] = 1.5; },
                "numberItemsToWin: expected a whole number, got 1.5"},
        BadCase{"number beyond int", [](Json& j) { j["numberOfShots"] = 5000000000LL; },
                "numberOfShots: number 5000000000 is out of range"},
        BadCase{"flag as text", [](Json& j) { j["spawnEvent"] = "yes"; },
                "spawnEvent: expected true or false, got \"yes\""},
        BadCase{"zero shots", [](Json& j) { j["numberOfShots"] = 0; },
                "numberOfShots: must be -1 (unlimited) or at least 1, not 0"},
        BadCase{"shots below -1", [](Json& j) { j["numberOfShots"] = -2; },
                "numberOfShots: must be -1 (unlimited) or at least 1, not -2"},
        BadCase{"no target items", [](Json& j) { j["numberItemsToWin"] = 0; },
                "numberItemsToWin: must be at least 1, not 0"},
        BadCase{"more target items than a level can hold", [](Json& j) { j["numberItemsToWin"] = 100; },
                "numberItemsToWin: must be at most 99, not 100"},
        BadCase{"target count at the int limit", [](Json& j) { j["numberItemsToWin"] = 2147483647; },
                "numberItemsToWin: must be at most 99, not 2147483647"},
        BadCase{"inverted next-item range", [](Json& j) { j["minimumStartItem"] = "Pancake"; },
                "minimumStartItem: 'Pancake' is above maximumStartItem 'Donut'"},
        BadCase{"every kind of the range excluded",
                [](Json& j) {
                  j["excludeFromSpawn"] = {"Donut", "Muffin", "CupCake"};
                },
                "excludeFromSpawn: excludes every kind from 'Muffin' to 'Donut', so no next item can be drawn"},
        BadCase{"layer longer than its layout",
                [](Json& j) {
                  j["spawnTemplate"] = "rhomb_4max";
                  j["StartItemsFloors"][1] = {"Cookie", nullptr, nullptr, nullptr, "Muffin"};
                },
                "StartItemsFloors[1]: 5 entries, but layout 'rhomb_4max' has only 4 positions"},
        BadCase{"layer that is not a list", [](Json& j) { j["StartItemsFloors"][0] = "Cookie"; },
                "StartItemsFloors[0]: expected an array, got \"Cookie\""},
        BadCase{"floors that are not a list", [](Json& j) { j["StartItemsFloors"] = Json::object(); },
                "StartItemsFloors: expected an array, got an object"},
        BadCase{"definition that is not an object", [](Json& j) { j = Json::array(); },
                "level: expected an object holding the level's fields, got an array"}));

// Every layout accepts a full layer and refuses one entry more.
TEST(LevelLoaderTest, LayerLengthIsCheckedAgainstEachLayout) {
  for (SpawnTemplate layout : AllSpawnTemplates) {
    Json json = GoodLevel();
    json["spawnTemplate"] = std::string(ToString(layout));
    const auto positions = SpawnLayoutPositions(layout).size();
    json["StartItemsFloors"] = Json::array({Json(std::vector<std::string>(positions, "Cookie"))});
    EXPECT_NO_THROW(LevelLoader::FromJson(json, "x")) << ToString(layout);
    json["StartItemsFloors"][0].push_back(nullptr);
    EXPECT_NE(ErrorOf([&] { LevelLoader::FromJson(json, "x"); }), "(no error)") << ToString(layout);
  }
}

// Level folders written to a temporary data folder.
class LevelFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = TestSupport::MakeTempFolder("levels-test");
    Engine::Resources::SetRoot(root);
  }
  void TearDown() override {
    Engine::Resources::SetRoot({});
    fs::remove_all(root);
  }
  void Write(const std::string& path, const std::string& text) {
    fs::create_directories((root / path).parent_path());
    std::ofstream(root / path, std::ios::binary) << text;
  }
  void WriteLevels(int count) {
    for (int i = 1; i <= count; ++i) Write(Numbered(i), GoodLevel().dump());
  }
  static std::string Numbered(int i) {
    char name[32];
    std::snprintf(name, sizeof name, "levels/%03d.json", i);
    return name;
  }

  // Messages name files where they are, also when the data folder is not the shipped one.
  std::string At(const std::string& path) const { return (root / path).string(); }

  fs::path root;
};

TEST_F(LevelFolderTest, ListFollowsTheFileNumbers) {
  WriteLevels(12);
  // A file whose number sorts differently as text still takes its numbered place.
  Json marked = GoodLevel();
  marked["numberItemsToWin"] = 9;
  fs::remove(root / Numbered(10));
  Write("levels/0010.json", marked.dump());
  const auto levels = LevelLoader::LoadLevelList();
  ASSERT_EQ(levels.size(), 12u);
  EXPECT_EQ(levels[9]->numberItemsToWin, 9);
  EXPECT_EQ(levels[9]->name, "levels/0010.json");
}

TEST_F(LevelFolderTest, BadFoldersAreRejectedNamingTheFile) {
  struct Case {
    const char* what;
    std::function<void()> prepare;
    std::string message;
  };
  const std::vector<Case> cases{
      {"too few for the random picks", [this] { WriteLevels(10); },
       At("levels") + ": 10 level definitions, but at least 11 are needed: levels past the end are drawn from all "
                      "but the first 5 and never repeat one of the last 5 picks"},
      {"no level at all", [this] { fs::create_directories(root / "levels"); },
       At("levels") + ": 0 level definitions, but at least 11 are needed: levels past the end are drawn from all "
                      "but the first 5 and never repeat one of the last 5 picks"},
      {"a gap in the numbers",
       [this] {
         WriteLevels(12);
         fs::remove(root / Numbered(5));
       },
       At("levels/006.json") + ": level 5 is missing; level files are numbered from 001 without gaps"},
      {"two files for one place",
       [this] {
         WriteLevels(12);
         Write("levels/3.json", GoodLevel().dump());
       },
       At("levels/3.json") + ": same place in the list as " + At("levels/003.json")},
      {"a stray file",
       [this] {
         WriteLevels(12);
         Write("levels/notes.txt", "");
       },
       At("levels/notes.txt") + ": not a level file; level files are named by their place in the list (001.json, "
                                "002.json, ...)"},
      {"one bad definition",
       [this] {
         WriteLevels(12);
         Json bad = GoodLevel();
         bad["spawnTemplate"] = "cross";
         Write(Numbered(8), bad.dump());
       },
       At("levels/008.json") + ": spawnTemplate: unknown layout 'cross'"},
  };
  for (const Case& c : cases) {
    fs::remove_all(root / "levels");
    c.prepare();
    EXPECT_EQ(ErrorOf([] { LevelLoader::LoadLevelList(); }), c.message) << c.what;
  }
}

TEST_F(LevelFolderTest, NumberBeyondADoubleNamesTheFile) {
  Write("levels/007.json", R"({"numberOfShots": 1e400})");
  const std::string message = ErrorOf([] { LevelLoader::LoadLevel("levels/007.json"); });
  EXPECT_NE(message.find(At("levels/007.json")), std::string::npos) << message;
}

TEST_F(LevelFolderTest, BrokenJsonNamesFileAndLine) {
  Write("levels/007.json", "{\n  \"gameType\": \"Classic\",\n  \"spawnType\" \"RandomSpawn\"\n}");
  const std::string message = ErrorOf([] { LevelLoader::LoadLevel("levels/007.json"); });
  EXPECT_NE(message.find("levels/007.json"), std::string::npos) << message;
  EXPECT_NE(message.find("line 3"), std::string::npos) << message;
}

TEST_F(LevelFolderTest, FolderCheckReportsEveryProblemNotOnlyTheFirst) {
  WriteLevels(12);
  fs::remove(root / Numbered(5));
  Write("levels/notes.txt", "");
  Json twoWrongFields = GoodLevel();
  twoWrongFields["spawnTemplate"] = "cross";
  twoWrongFields["numberOfShots"] = "many";
  twoWrongFields["colour"] = "red";
  Write(Numbered(2), twoWrongFields.dump());
  Json unplayable = GoodLevel();
  unplayable["itemToWin"] = "Cookie";
  unplayable["numberItemsToWin"] = 0;
  Write(Numbered(9), unplayable.dump());
  Write(Numbered(11), "{ \"gameType\": ");
  const std::string dir = (root / "levels").string();

  const std::vector<std::string> problems = LevelLoader::CheckFolder(root / "levels");
  const std::vector<std::string> expected{
      dir + "/notes.txt: not a level file; level files are named by their place in the list (001.json, 002.json, ...)",
      dir + "/006.json: level 5 is missing; level files are numbered from 001 without gaps",
      dir + "/002.json: colour: unknown field",
      dir + "/002.json: numberOfShots: expected a whole number, got \"many\"",
      dir + "/002.json: spawnTemplate: unknown layout 'cross'",
      dir + "/009.json: numberItemsToWin: must be at least 1, not 0",
      dir + "/009.json: itemToWin: 'Cookie' cannot be a target: no merge makes it",
  };
  ASSERT_EQ(problems.size(), expected.size() + 1) << ::testing::PrintToString(problems);
  for (std::size_t i = 0, j = 0; i < problems.size(); ++i) {
    if (problems[i].starts_with(dir + "/011.json: not JSON")) continue;
    EXPECT_EQ(problems[i], expected[j++]);
  }
  // A good folder has nothing to say; one that is not there says so.
  fs::remove_all(root / "levels");
  WriteLevels(11);
  EXPECT_TRUE(LevelLoader::CheckFolder(root / "levels").empty());
  EXPECT_EQ(LevelLoader::CheckFolder(root / "absent"),
            std::vector<std::string>{(root / "absent").string() + ": not a folder"});
}

// The shipped list: every file loads and validates, and together they exercise every rule.
TEST(ShippedLevelsTest, LoadAndCoverEveryRule) {
  Engine::Resources::SetRoot(SNACK_SOURCE_DIR "/data");
  std::vector<std::shared_ptr<CustomLevel>> levels;
  ASSERT_NO_THROW(levels = LevelLoader::LoadLevelList());
  Engine::Resources::SetRoot({});
  ASSERT_GE(levels.size(), 40u);

  std::set<SpawnTemplate> layouts;
  std::set<GameType> gameTypes;
  bool excludes = false, managed = false, bonusDrop = false, shuffled = false, layered = false;
  for (const auto& level : levels) {
    layouts.insert(level->spawnTemplate);
    gameTypes.insert(level->numberOfShots == -1 ? level->gameType : GameType::WihtShots);
    excludes |= !level->excludeFromSpawn.empty();
    managed |= level->spawnType == SpawnType::ManagedSpawn;
    bonusDrop |= level->spawnEvent;
    shuffled |= level->isRandomSpawn;
    layered |= level->StartItemsFloors.size() > 1;
  }
  EXPECT_EQ(layouts.size(), AllSpawnTemplates.size());
  EXPECT_EQ(gameTypes.size(), AllGameTypes.size());
  EXPECT_TRUE(excludes && managed && bonusDrop && shuffled && layered);

  // The first levels teach: scripted next items and a target only a few rungs above the start items.
  for (std::size_t i = 0; i < 5; ++i) {
    EXPECT_FALSE(levels[i]->orderSpamItems.empty()) << levels[i]->name;
    EXPECT_LE(static_cast<int>(levels[i]->itemToWin), static_cast<int>(ItemType::Donut)) << levels[i]->name;
    EXPECT_EQ(levels[i]->numberOfShots, -1) << levels[i]->name;
  }
}

}  // namespace
