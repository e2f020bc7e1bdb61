#include "SaveFixture.hpp"
#include "game/framework/save/GameState.hpp"
#include "game/framework/save/Prefs.hpp"
#include "game/framework/save/Settings.hpp"

namespace {

using PrefsTest = SaveFixture;

TEST_F(PrefsTest, GetBoolIsTrueOnlyForAStoredOne) {
  struct Case {
    const char* what;
    void (*store)();
    bool defaultValue;
    bool expected;
  };
  const Case cases[] = {
      {"1", [] { Prefs::SetInt("k", 1); }, false, true},
      {"0", [] { Prefs::SetInt("k", 0); }, true, false},
      {"2", [] { Prefs::SetInt("k", 2); }, true, false},
      {"-1", [] { Prefs::SetInt("k", -1); }, true, false},
      {"absent, default true", [] { Prefs::Delete("k"); }, true, true},
      {"absent, default false", [] { Prefs::Delete("k"); }, false, false},
      {"a string", [] { Prefs::SetString("k", "1"); }, false, false},
      {"SetBool(true)", [] { Prefs::SetBool("k", true); }, false, true},
  };
  for (const Case& c : cases) {
    c.store();
    EXPECT_EQ(Prefs::GetBool("k", c.defaultValue), c.expected) << c.what;
  }
  Prefs::SetBool("k", true);
  EXPECT_EQ(Prefs::GetInt("k"), 1);
  Prefs::SetBool("k", false);
  EXPECT_EQ(Prefs::GetInt("k", 9), 0);
}

TEST_F(PrefsTest, DeleteOfAnotherKeyReloadsBothSetsUnchanged) {
  auto currency = GameState::Default().Get<CurrencySavable>();
  currency->SetValue(12);
  auto music = Settings::Default().Get<MusicSettingSavable>();
  music->SetValue(false);
  Prefs::SetInt("Rated", 1);

  Prefs::Delete("Rated");
  EXPECT_FALSE(Prefs::HasKey("Rated"));
  auto reloaded = GameState::Default().Get<CurrencySavable>();
  EXPECT_NE(reloaded, currency);  // the old object is no longer part of the set
  EXPECT_EQ(reloaded->Value(), 12);
  EXPECT_FALSE(Settings::Default().Get<MusicSettingSavable>()->Value());
}

TEST_F(PrefsTest, DeleteAllStartsBothSetsAfresh) {
  GameState::Default().Get<CurrencySavable>()->SetValue(12);
  Settings::Default().Get<MusicSettingSavable>()->SetValue(false);
  Prefs::SetString("LastSession", "x");

  Prefs::DeleteAll();
  EXPECT_FALSE(Prefs::HasKey("LastSession"));
  EXPECT_EQ(GameState::Default().Get<CurrencySavable>()->Value(), 0);
  EXPECT_TRUE(Settings::Default().Get<MusicSettingSavable>()->Value());
  EXPECT_EQ(Store().GetString("DefaultGameState"), R"([
  {
    "$type": "CurrencySavable, Snackasaurus",
    "Value": 0
  }
])");
}

TEST_F(PrefsTest, DeletingASetsKeyReloadsItEmpty) {
  GameState::Default().Get<CurrencySavable>()->SetValue(12);
  Prefs::Delete("DefaultGameState");
  EXPECT_EQ(GameState::Default().Get<CurrencySavable>()->Value(), 0);
}

}  // namespace
