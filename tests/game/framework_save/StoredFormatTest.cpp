#include "SaveFixture.hpp"
#include "game/framework/save/GameState.hpp"
#include "game/framework/save/Settings.hpp"

namespace {

using StoredFormatTest = SaveFixture;

TEST_F(StoredFormatTest, GameStateWithBalanceAndOneCollectible) {
  auto currency = GameState::Default().Get<CurrencySavable>();
  currency->Value();
  currency->SetValue(120);
  GameState::Default().Get<CollectionSavable>()->Unlock("Cookie-01");

  EXPECT_EQ(Store().GetString("DefaultGameState"),
            "[\n"
            "  {\n"
            "    \"$type\": \"CurrencySavable, Snackasaurus\",\n"
            "    \"Value\": 120\n"
            "  },\n"
            "  {\n"
            "    \"$type\": \"CollectionSavable, Snackasaurus\",\n"
            "    \"Dictionary\": {\n"
            "      \"Cookie-01\": true\n"
            "    }\n"
            "  }\n"
            "]");
}

TEST_F(StoredFormatTest, FirstRunWritesEachSavableAtItsDefault) {
  EXPECT_TRUE(GameState::Default().Get<PolicyAcceptedSavable>() != nullptr);
  GameState::Default().Get<DinoSkeenSavable>();
  GameState::Default().Get<LastUnlockedCollectibleSavable>();
  GameState::Default().Get<CollectionSavable>();
  for (bool on : {Settings::Default().Get<AudioSettingSavable>()->Value(),
                  Settings::Default().Get<MusicSettingSavable>()->Value(),
                  Settings::Default().Get<VibrationsSettingSavable>()->Value()})
    EXPECT_TRUE(on);
  Settings::Default().Get<DeveloperModeSavable>();
  Settings::Default().Get<FakeAdsSavable>();
  EXPECT_EQ(changes, 0);

  EXPECT_EQ(Store().GetString("DefaultSettings"),
            R"([
  {
    "$type": "AudioSettingSavable, Snackasaurus",
    "Value": true
  },
  {
    "$type": "MusicSettingSavable, Snackasaurus",
    "Value": true
  },
  {
    "$type": "VibrationsSettingSavable, Snackasaurus",
    "Value": true
  },
  {
    "$type": "DeveloperModeSavable, Snackasaurus",
    "Value": false
  },
  {
    "$type": "FakeAdsSavable, Snackasaurus",
    "Value": false
  }
])");
  EXPECT_EQ(Store().GetString("DefaultGameState"),
            R"([
  {
    "$type": "PolicyAcceptedSavable, Snackasaurus",
    "Value": false
  },
  {
    "$type": "DinoSkeenSavable, Snackasaurus",
    "Value": "default"
  },
  {
    "$type": "LastUnlockedCollectibleSavable, Snackasaurus",
    "Value": ""
  },
  {
    "$type": "CollectionSavable, Snackasaurus",
    "Dictionary": {}
  }
])");
}

TEST_F(StoredFormatTest, AnEmptySetIsAnEmptyArray) {
  Settings::Default();
  auto level = GameState::Default().Get<LevelIndexSavable>();
  level->SetValue(level->Value() + 1);  // every set saves on every change
  EXPECT_EQ(Store().GetString("DefaultSettings", "absent"), "[]");
}

TEST_F(StoredFormatTest, DictionaryKeysAreStoredUpperCasedAndReadAsStored) {
  auto collection = GameState::Default().Get<CollectionSavable>();
  collection->Unlock("dino_blue");
  collection->Unlock("x");
  EXPECT_NE(Store().GetString("DefaultGameState").find("\"Dino_blue\": true,\n      \"X\": true"), std::string::npos)
      << Store().GetString("DefaultGameState");

  Restart();
  collection = GameState::Default().Get<CollectionSavable>();
  EXPECT_TRUE(collection->IsUnlocked("Dino_blue"));
  EXPECT_FALSE(collection->IsUnlocked("dino_blue"));
}

TEST_F(StoredFormatTest, EveryValueKindSurvivesARestart) {
  GameState::Default().Get<CurrencySavable>()->Value();
  GameState::Default().Get<CurrencySavable>()->SetValue(7);
  auto skin = GameState::Default().Get<DinoSkeenSavable>();
  skin->Value();
  skin->SetValue(std::string("Skin \"quoted\" \xC3\xA9"));
  auto policy = GameState::Default().Get<PolicyAcceptedSavable>();
  policy->Value();
  policy->SetValue(true);
  GameState::Default().Get<CollectionSavable>()->Unlock("Pie");

  Restart();
  EXPECT_EQ(GameState::Default().Get<CurrencySavable>()->Value(), 7);
  EXPECT_EQ(GameState::Default().Get<DinoSkeenSavable>()->Value(), std::string("Skin \"quoted\" \xC3\xA9"));
  EXPECT_TRUE(GameState::Default().Get<PolicyAcceptedSavable>()->Value());
  EXPECT_TRUE(GameState::Default().Get<CollectionSavable>()->IsUnlocked("Pie"));
}

}  // namespace
