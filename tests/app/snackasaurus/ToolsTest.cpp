#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/snackasaurus/tools/LevelsCheck.hpp"
#include "app/snackasaurus/tools/SaveTool.hpp"
#include "engine/log/Log.hpp"
#include "engine/store/Store.hpp"
#include "game/framework/save/GameState.hpp"
#include "game/framework/save/Settings.hpp"
#include "game/framework/save/TestHooks.hpp"

namespace fs = std::filesystem;

namespace {

class SaveToolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("snack-save-tool-" + std::to_string(::getpid()));
    fs::remove_all(dir);
  }
  void TearDown() override {
    SaveSystem::Internal::ResetForTests();
    Engine::Store::SetDefault(nullptr);
    fs::remove_all(dir);
  }
  // A saved game as the game leaves it: level 5 next, sound off.
  void SaveAGame() {
    Engine::Store::SetDefault(Engine::Store::Open(dir / "store.db"));
    SaveSystem::Internal::ResetForTests();
    GameState::Default().Get<LevelIndexSavable>()->SetValue(4);
    Settings::Default().Get<AudioSettingSavable>()->SetValue(false);
    CloseTheGame();
  }
  void CloseTheGame() {
    SaveSystem::Internal::ResetForTests();
    Engine::Store::SetDefault(nullptr);
  }
  int StoredLevelIndex() {
    Engine::Store::SetDefault(Engine::Store::Open(dir / "store.db"));
    SaveSystem::Internal::ResetForTests();
    const int index = GameState::Default().Get<LevelIndexSavable>()->Value();
    CloseTheGame();
    return index;
  }

  fs::path dir;
  std::ostringstream out;
  Engine::LogCapture log;
};

TEST_F(SaveToolTest, ShowPrintsBothStoredSetsAsOneJsonObject) {
  SaveAGame();
  ASSERT_EQ(App::ShowSave(dir, out), 0) << log.Text();
  const auto shown = nlohmann::json::parse(out.str());
  ASSERT_TRUE(shown["DefaultSettings"].is_array()) << out.str();
  ASSERT_TRUE(shown["DefaultGameState"].is_array()) << out.str();
  bool levelSeen = false;
  for (const auto& element : shown["DefaultGameState"])
    if (element["$type"] == "LevelIndexSavable, Snackasaurus") levelSeen = element["Value"] == 4;
  EXPECT_TRUE(levelSeen) << out.str();
}

TEST_F(SaveToolTest, ShowWithoutASavedGameSaysSoAndCreatesNone) {
  EXPECT_EQ(App::ShowSave(dir, out), 1);
  EXPECT_TRUE(log.Contains("save: no saved game")) << log.Text();
  EXPECT_FALSE(fs::exists(dir));
}

TEST_F(SaveToolTest, SetStoresAValueTheGameReadsAndRefusesWhatItCouldNot) {
  SaveAGame();
  ASSERT_EQ(App::SetSave(dir, "LevelIndexSavable", "12", out), 0) << log.Text();
  EXPECT_EQ(StoredLevelIndex(), 12);
  ASSERT_EQ(App::SetSave(dir, "LevelIndexSavable.Value", "13", out), 0) << log.Text();
  EXPECT_EQ(StoredLevelIndex(), 13);

  struct Case {
    const char* key;
    const char* value;
    const char* says;
  } refused[] = {
      {"LevelIndexSavable", "twelve", "cannot be \"twelve\""},
      {"LevelIndexSavable", "[1]", "cannot be [1]"},
      {"NoSuchSavable", "1", "no stored savable named NoSuchSavable"},
      {".Value", "1", "not a savable name"},
  };
  for (const Case& c : refused) {
    Engine::LogCapture said;
    EXPECT_EQ(App::SetSave(dir, c.key, c.value, out), 1) << c.key << " " << c.value;
    EXPECT_TRUE(said.Contains(c.says)) << said.Text();
  }
  EXPECT_EQ(StoredLevelIndex(), 13) << "a refused value leaves the save as it was";
}

TEST(LevelsCheckTest, ShippedLevelsPassAndABrokenFolderFailsListingEveryProblem) {
  std::ostringstream out;
  EXPECT_EQ(App::CheckLevels(SNACK_SOURCE_DIR "/data/levels", out), 0) << out.str();

  const fs::path dir = fs::temp_directory_path() / ("snack-levels-check-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  for (const char* name : {"001.json", "002.json"}) std::ofstream(dir / name) << "{ \"gameType\": \"Classic\" }";
  std::ostringstream broken;
  EXPECT_EQ(App::CheckLevels(dir, broken), 1);
  // Too short a list, and twelve missing fields in each of the two files.
  EXPECT_NE(broken.str().find("25 problems found"), std::string::npos) << broken.str();
  fs::remove_all(dir);
}

}  // namespace
