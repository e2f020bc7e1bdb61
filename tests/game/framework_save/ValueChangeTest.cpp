#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include "SaveFixture.hpp"
#include "game/framework/save/GameState.hpp"
#include "game/framework/save/Settings.hpp"

namespace {

using ValueChangeTest = SaveFixture;

TEST_F(ValueChangeTest, ChangeIsPublishedOnceAndRewritesBothSets) {
  auto audio = Settings::Default().Get<AudioSettingSavable>();
  auto currency = GameState::Default().Get<CurrencySavable>();
  // Tamper with both stored texts: a save shows as the text coming back.
  Store().SetString("DefaultSettings", "tampered");
  Store().SetString("DefaultGameState", "tampered");

  currency->SetValue(currency->Value());
  audio->SetValue(true);
  EXPECT_EQ(changes, 0);
  EXPECT_EQ(Store().GetString("DefaultSettings"), "tampered");
  EXPECT_EQ(Store().GetString("DefaultGameState"), "tampered");

  currency->SetValue(5);
  EXPECT_EQ(changes, 1);
  EXPECT_NE(Store().GetString("DefaultGameState").find("\"Value\": 5"), std::string::npos);
  EXPECT_NE(Store().GetString("DefaultSettings").find("AudioSettingSavable"), std::string::npos);
}

TEST_F(ValueChangeTest, OneChangeCostsOneCommitWhicheverSetHoldsIt) {
  auto audio = Settings::Default().Get<AudioSettingSavable>();
  auto currency = GameState::Default().Get<CurrencySavable>();
  for (int value = 1; value <= 3; ++value) {
    const std::uint64_t before = Store().Commits();
    currency->SetValue(value);
    EXPECT_EQ(Store().Commits(), before + 1) << "a currency change";
    audio->SetValue(value % 2 == 0);
    EXPECT_EQ(Store().Commits(), before + 2) << "a setting change";
  }
  // Both stored texts are what the sets hold, as on the next start.
  Restart();
  EXPECT_EQ(GameState::Default().Get<CurrencySavable>()->Value(), 3);
  EXPECT_TRUE(Settings::Default().Get<AudioSettingSavable>()->Value() == false);
}

TEST_F(ValueChangeTest, FirstAssignmentOfAnUnreadSavablePublishesNothing) {
  CurrencySavable loose;
  loose.SetValue(5);
  EXPECT_EQ(changes, 0);
  loose.SetValue(6);
  EXPECT_EQ(changes, 1);

  // Inside a set: an element stored without its value is loaded uninitialised; assigning it publishes
  // nothing, and the value goes out with the next save of the set.
  Store().SetString("DefaultGameState", R"([{"$type": "CurrencySavable, Snackasaurus"}])");
  Restart();
  GameState::Default().Get<CurrencySavable>()->SetValue(30);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(Store().GetString("DefaultGameState"), R"([{"$type": "CurrencySavable, Snackasaurus"}])");

  auto level = GameState::Default().Get<LevelIndexSavable>();  // saves the set
  EXPECT_NE(Store().GetString("DefaultGameState").find("\"Value\": 30"), std::string::npos);
  level->SetValue(2);
  EXPECT_EQ(changes, 2);
}

TEST_F(ValueChangeTest, SavableThatWasSavedPublishesItsFirstAssignment) {
  // Get saved the new savable, which read it: the change must not wait for another one.
  GameState::Default().Get<RewardProgressSavable>()->SetValue(40);
  EXPECT_EQ(changes, 1);
  Restart();
  EXPECT_EQ(GameState::Default().Get<RewardProgressSavable>()->Value(), 40);
}

TEST_F(ValueChangeTest, NullStringIsLeftOutAndComesBackAsDefault) {
  auto skin = GameState::Default().Get<DinoSkeenSavable>();
  skin->SetValue(std::string("blue"));
  skin->SetValue(std::nullopt);
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(skin->Value(), std::nullopt);
  EXPECT_EQ(Store().GetString("DefaultGameState"), R"([
  {
    "$type": "DinoSkeenSavable, Snackasaurus"
  }
])");
  Restart();
  EXPECT_EQ(GameState::Default().Get<DinoSkeenSavable>()->Value(), std::string("default"));
}

TEST_F(ValueChangeTest, ChangeIsDurableTheMomentItWasPublished) {
  Engine::Store::SetDefault(nullptr);  // the child opens its own connection
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    Engine::Store::SetDefault(Engine::Store::Open(StoreFile()));
    Restart();
    GameState::Default().Get<CurrencySavable>()->SetValue(33);
    std::raise(SIGKILL);
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status));
  Engine::Store::SetDefault(Engine::Store::Open(StoreFile()));
  Restart();
  EXPECT_EQ(GameState::Default().Get<CurrencySavable>()->Value(), 33);
}

// A savable class only the tests know, to reach the protected dictionary operations.
class ScoresSavable : public DictionarySavable<std::string, int> {
  SNACK_SAVABLE(ScoresSavable)
 public:
  using DictionarySavable::Add;
  using DictionarySavable::Remove;
};

TEST_F(ValueChangeTest, DictionaryOperations) {
  SaveSystem::Internal::SavableClassRegistry::Register<ScoresSavable>();
  auto scores = GameState::Default().Get<ScoresSavable>();
  scores->Add("Level1", 10);
  EXPECT_THROW(scores->Add("Level1", 11), std::invalid_argument);
  scores->Remove("Absent");
  EXPECT_EQ(changes, 2);
  int value = 0;
  EXPECT_TRUE(scores->TryGetValue("Level1", value));
  EXPECT_EQ(value, 10);
  scores->Add("Level2", 20);
  scores->Remove("Level1");

  Restart();
  scores = GameState::Default().Get<ScoresSavable>();
  EXPECT_FALSE(scores->TryGetValue("Level1", value));
  EXPECT_TRUE(scores->TryGetValue("Level2", value));
  EXPECT_EQ(value, 20);

  auto collection = GameState::Default().Get<CollectionSavable>();
  const int before = changes;
  collection->Unlock("Cake");
  collection->Unlock("Cake");
  EXPECT_EQ(changes, before + 1);
}

class StraySavable : public SingleValueSavable<int> {
  SNACK_SAVABLE(StraySavable)
};

TEST_F(ValueChangeTest, UnregisteredSavableClassIsRefused) {
  EXPECT_THROW(GameState::Default().Get<StraySavable>(), std::logic_error);
}

}  // namespace
