#include <sqlite3.h>

#include "SaveFixture.hpp"
#include "game/framework/save/GameState.hpp"

namespace {

using DamagedStoreTest = SaveFixture;

std::string Element(const std::string& type, const std::string& members = "") {
  return R"({"$type": ")" + type + "\"" + (members.empty() ? "" : ", " + members) + "}";
}

TEST_F(DamagedStoreTest, ElementsOfClassesThatNoLongerExistAreSkippedSilently) {
  Store().SetString("DefaultGameState", "[" + Element("RemovedSavable, Snackasaurus", R"("Value": 1)") + ", " +
                                            Element("CurrencySavable, SomeOtherModule", R"("Value": 2)") + ", " +
                                            Element("NoModule", R"("Value": 3)") + ", " +
                                            Element("CurrencySavable, Snackasaurus", R"("Value": 50, "Extra": 4)") +
                                            "]");
  ::testing::internal::CaptureStderr();
  auto currency = GameState::Default().Get<CurrencySavable>();
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(currency->Value(), 50);
  EXPECT_FALSE(Store().HasKey("DefaultGameState.backup"));

  currency->SetValue(51);
  EXPECT_EQ(Store().GetString("DefaultGameState"), R"([
  {
    "$type": "CurrencySavable, Snackasaurus",
    "Value": 51
  }
])");
}

// Damage other than a vanished class drops the set or the element, keeps the stored text under a
// backup key and says so once; the game goes on with what could be read.
TEST_F(DamagedStoreTest, DamageIsBackedUpAndTheGameGoesOn) {
  const std::string good = Element("RewardProgressSavable, Snackasaurus", R"("Value": 8)");
  struct Case {
    const char* what;
    std::string stored;
    int expectedReward;  // what survives of the good element
  };
  const Case cases[] = {
      {"not JSON", "[" + good + ", {\"$type\": ", 0},
      {"not an array", good, 0},
      {"element without annotation", "[{\"Value\": 5}, " + good + "]", 8},
      {"element that is not an object", "[5, " + good + "]", 8},
      {"annotation that is not a string", "[{\"$type\": 3, \"Value\": 5}, " + good + "]", 8},
      {"annotation naming a non-savable", "[" + Element("Prefs, Snackasaurus") + ", " + good + "]", 8},
      {"int as text", "[" + Element("CurrencySavable, Snackasaurus", R"("Value": "many")") + ", " + good + "]", 8},
      {"int out of range", "[" + Element("CurrencySavable, Snackasaurus", R"("Value": 3000000000)") + ", " + good + "]",
       8},
      {"bool as number", "[" + Element("PolicyAcceptedSavable, Snackasaurus", R"("Value": 1)") + ", " + good + "]", 8},
      {"dictionary as array",
       "[" + Element("CollectionSavable, Snackasaurus", R"("Dictionary": ["a"])") + ", " + good + "]", 8},
      {"dictionary value as text",
       "[" + Element("CollectionSavable, Snackasaurus", R"("Dictionary": {"A": "yes"})") + ", " + good + "]", 8},
      // A number no double holds is damage of the text, not an error that ends the game.
      {"number beyond a double",
       "[" + Element("CurrencySavable, Snackasaurus", R"("Value": 1e400)") + ", " + good + "]", 0},
      {"JSON null as the whole set", "null", 0},
      {"bare number as the whole set", "42", 0},
      // Values the game could never have written: the balance and progress never go negative, and
      // the level index stays below the cap that keeps "index + 1" and doubled balances in range.
      {"negative balance", "[" + Element("CurrencySavable, Snackasaurus", R"("Value": -5)") + ", " + good + "]", 8},
      {"balance at the int limit",
       "[" + Element("CurrencySavable, Snackasaurus", R"("Value": 2147483647)") + ", " + good + "]", 8},
      {"level index at the int limit",
       "[" + Element("LevelIndexSavable, Snackasaurus", R"("Value": 2147483647)") + ", " + good + "]", 8},
      {"negative level index", "[" + Element("LevelIndexSavable, Snackasaurus", R"("Value": -1)") + ", " + good + "]",
       8},
      {"negative unlock price", "[" + Element("UnlockRandomCost, Snackasaurus", R"("Value": -100)") + ", " + good + "]",
       8},
      {"negative reward progress", "[" + Element("RewardProgressSavable, Snackasaurus", R"("Value": -3)") + "]", 0},
      {"wrong value of the good class itself",
       "[" + Element("RewardProgressSavable, Snackasaurus", R"("Value": 1.5)") + "]", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Store().DeleteAll();
    Store().SetString("DefaultGameState", c.stored);
    Restart();

    ::testing::internal::CaptureStderr();
    auto reward = GameState::Default().Get<RewardProgressSavable>();
    const std::string err = ::testing::internal::GetCapturedStderr();

    EXPECT_EQ(reward->Value(), c.expectedReward);
    EXPECT_EQ(Store().GetString("DefaultGameState.backup"), c.stored);
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_NE(err.find("DefaultGameState.backup"), std::string::npos) << err;

    // Nothing else of the set is lost, and the next save writes clean text.
    GameState::Default().Get<CurrencySavable>()->SetValue(1);
    Restart();
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(GameState::Default().Get<RewardProgressSavable>()->Value(), c.expectedReward);
    EXPECT_EQ(GameState::Default().Get<CurrencySavable>()->Value(), 1);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
  }
}

// Values nested far deeper than any set is: refused as damage before anything walks them, and the
// message quotes only a short piece of what was stored.
TEST_F(DamagedStoreTest, DeepNestingAndHugeValuesAreDamageWithAShortMessage) {
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  const std::string huge = "\"" + std::string(100000, 'x') + "\"";
  const std::string good = Element("RewardProgressSavable, Snackasaurus", R"("Value": 8)");
  struct Case {
    const char* what;
    std::string stored;
    int expectedReward;
  };
  const Case cases[] = {
      {"deep value of a savable",
       "[" + Element("CurrencySavable, Snackasaurus", "\"Value\": " + deep) + ", " + good + "]", 0},
      {"deep set", deep, 0},
      {"deep element", "[" + deep + ", " + good + "]", 0},
      {"huge text where a number belongs",
       "[" + Element("CurrencySavable, Snackasaurus", "\"Value\": " + huge) + ", " + good + "]", 8},
      {"huge dictionary value",
       "[" + Element("CollectionSavable, Snackasaurus", "\"Dictionary\": {\"A\": " + huge + "}") + ", " + good + "]",
       8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Store().DeleteAll();
    Store().SetString("DefaultGameState", c.stored);
    Restart();
    ::testing::internal::CaptureStderr();
    const int reward = GameState::Default().Get<RewardProgressSavable>()->Value();
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(reward, c.expectedReward);
    EXPECT_EQ(Store().GetString("DefaultGameState.backup"), c.stored);
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err.substr(0, 300);
    EXPECT_LT(err.size(), 400u) << err.substr(0, 300);
  }
}

// A set's key holding a number instead of text (written by something else) is damage like any other:
// kept under the backup key before the set starts afresh.
TEST_F(DamagedStoreTest, SetKeyHoldingANumberIsBackedUp) {
  Store().SetInt("DefaultGameState", 7);
  ::testing::internal::CaptureStderr();
  GameState::Default().Get<CurrencySavable>()->SetValue(4);
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(Store().GetString("DefaultGameState.backup"), "7");
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  Restart();
  EXPECT_EQ(GameState::Default().Get<CurrencySavable>()->Value(), 4);
}

// The same for a set's key whose stored value is null (as another writer can leave it): not the
// empty text of an empty set, so it is backed up before the set starts afresh.
TEST_F(DamagedStoreTest, SetKeyHoldingNullIsBackedUp) {
  Store().SetString("DefaultGameState", "[]");
  Engine::Store::SetDefault(nullptr);
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(StoreFile().c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, "UPDATE kv SET value = NULL WHERE key = 'DefaultGameState'", nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);
  Engine::Store::SetDefault(Engine::Store::Open(StoreFile()));

  ::testing::internal::CaptureStderr();
  GameState::Default().Get<CurrencySavable>();
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(Store().GetString("DefaultGameState.backup"), "null");
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
}

// A set as large as the store can hold loads whole, in its stored order, and is written back
// byte for byte.
TEST_F(DamagedStoreTest, LargeDictionaryComesBackInOrderAndByteForByte) {
  std::string entries;
  for (int i = 0; i < 100000; ++i)
    entries += (i ? ",\n      \"" : "\n      \"") + ("Id" + std::to_string(99999 - i)) + "\": true";
  const std::string stored = "[\n  {\n    \"$type\": \"CollectionSavable, Snackasaurus\",\n    \"Dictionary\": {" +
                             entries + "\n    }\n  }\n]";
  Store().SetString("DefaultGameState", stored);
  auto collection = GameState::Default().Get<CollectionSavable>();
  EXPECT_TRUE(collection->IsUnlocked("Id0"));
  EXPECT_TRUE(collection->IsUnlocked("Id99999"));
  GameState::Default().Get<CollectionSavable>()->Unlock("Id99999");  // present: nothing changes
  collection->Unlock("New");
  const std::string tail = "\n    }\n  }\n]";
  const std::string expected = stored.substr(0, stored.size() - tail.size()) + ",\n      \"New\": true" + tail;
  EXPECT_TRUE(Store().GetString("DefaultGameState") == expected);
}

// Duplicate members of a stored object: the last value counts, at the place of the first, as the
// stored format has always been read.
TEST_F(DamagedStoreTest, RepeatedMembersKeepTheLastValue) {
  Store().SetString(
      "DefaultGameState",
      "[" + Element("CollectionSavable, Snackasaurus", R"("Dictionary": {"B": true, "A": true, "B": false})") + ", " +
          Element("CurrencySavable, Snackasaurus", R"("Value": 1, "Value": 9)") + "]");
  EXPECT_EQ(GameState::Default().Get<CurrencySavable>()->Value(), 9);
  bool b = true;
  ASSERT_TRUE(GameState::Default().Get<CollectionSavable>()->TryGetValue("B", b));
  EXPECT_FALSE(b);
  GameState::Default().Get<CollectionSavable>()->Unlock("C");
  EXPECT_NE(Store().GetString("DefaultGameState").find("\"B\": false,\n      \"A\": true,\n      \"C\": true"),
            std::string::npos)
      << Store().GetString("DefaultGameState");
}

TEST_F(DamagedStoreTest, AnOlderBackupIsNeverOverwritten) {
  Store().SetString("DefaultGameState", "first damage");
  GameState::Default();
  // Reloading the same damaged text keeps one copy of it.
  Store().SetString("DefaultGameState", "first damage");
  ::testing::internal::CaptureStderr();
  Restart();
  GameState::Default();
  Store().SetString("DefaultGameState", "second damage");
  Restart();
  GameState::Default();
  ::testing::internal::GetCapturedStderr();

  EXPECT_EQ(Store().GetString("DefaultGameState.backup"), "first damage");
  EXPECT_EQ(Store().GetString("DefaultGameState.backup.2"), "second damage");
  EXPECT_FALSE(Store().HasKey("DefaultGameState.backup.3"));
}

TEST_F(DamagedStoreTest, BackupSurvivesWithTheNextSave) {
  Store().SetString("DefaultGameState", "[{");
  Store().Flush();
  ::testing::internal::CaptureStderr();
  GameState::Default().Get<CurrencySavable>()->SetValue(3);
  ::testing::internal::GetCapturedStderr();
  // A restart of the whole process: everything comes from the file.
  Engine::Store::SetDefault(nullptr);
  Engine::Store::SetDefault(Engine::Store::Open(StoreFile()));
  Restart();
  EXPECT_EQ(Store().GetString("DefaultGameState.backup"), "[{");
  EXPECT_EQ(GameState::Default().Get<CurrencySavable>()->Value(), 3);
}

}  // namespace
