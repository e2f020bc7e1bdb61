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
      {"int out of range",
       "[" + Element("CurrencySavable, Snackasaurus", R"("Value": 3000000000)") + ", " + good + "]", 8},
      {"bool as number", "[" + Element("PolicyAcceptedSavable, Snackasaurus", R"("Value": 1)") + ", " + good + "]",
       8},
      {"dictionary as array", "[" + Element("CollectionSavable, Snackasaurus", R"("Dictionary": ["a"])") + ", " +
                                   good + "]",
       8},
      {"dictionary value as text",
       "[" + Element("CollectionSavable, Snackasaurus", R"("Dictionary": {"A": "yes"})") + ", " + good + "]", 8},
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
