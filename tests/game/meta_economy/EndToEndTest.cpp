#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>

#include "EconomyGameFixture.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/store/Store.hpp"
#include "game/gameplay/dino/Dino.hpp"
#include "game/meta/currency/CurrencyCounter.hpp"
#include "game/screens/home/HomePanel.hpp"
#include "game/screens/summary/LevelSummaryPanel.hpp"

namespace {

using namespace MetaTesting;

// The economy played through the interface: every press lands at a screen position.
class EconomyEndToEndTest : public EconomyGameTest {};

TEST_F(EconomyEndToEndTest, AWonLevelPaysTheSkinThatTheDinosaurThenWears) {
  ComposeGame();  // the game's own levels
  StartAndSettle();
  ASSERT_EQ(economy.homeBalance->Label()->text, "0");

  TapOn(ui.home->playButton);
  Seconds(0.3f);
  // The first level: straight ahead wins.
  Shoot(0.0f);
  Heard<LevelSummaryFinished> summaryDone;
  ASSERT_TRUE(
      RunUntil([&] { return IsShown(*ui.summary) && ui.summary->declineCurrencyButtonGroup->alpha > 0.999f; }, 20.0f));
  const int earned = Balance();
  ASSERT_GT(earned, 0) << "the summary credits the level";
  TapOn(ui.summary->declineCurrencyButton);
  ASSERT_TRUE(RunUntil([&] { return IsShown(*ui.home); }, 5.0f));
  Seconds(1.0f);
  EXPECT_EQ(economy.homeBalance->Label()->text, std::to_string(earned)) << "the home panel shows the new balance";

  // Enough for one skin (as if more levels had been won).
  SetBalance(earned + 500);
  OpenCollection();
  EXPECT_EQ(economy.collectionBalance->Label()->text, std::to_string(earned + 500));
  Heard<CollectibleUnlocked> unlocked;
  TapOn(economy.unlock->gameObject());
  ASSERT_TRUE(RunUntil([&] { return unlocked.Count() == 1 && !UnlockRandomCollectibleButton::isBlock; }, 6.0f));
  const std::string won = unlocked.Back().CollectibleId();
  EXPECT_TRUE(FeaturedShows(won)) << "the new skin is featured";
  EXPECT_FALSE(Featured()->IsLockShown());
  Seconds(1.0f);
  EXPECT_EQ(economy.collectionBalance->Label()->text, std::to_string(earned)) << "paid";

  TapOn(*economy.back);
  ASSERT_TRUE(RunUntil([&] { return IsShown(*ui.home); }, 2.0f));
  ASSERT_NE(CurrentDino(), nullptr);
  EXPECT_EQ(CurrentDino()->gameObject().name, won) << "back at the table the dinosaur wears it";
}

// The store file a killed process leaves behind, read by the next one.
class KilledDuringTheRoulette : public EconomyGameTest {
 protected:
  void SetUp() override {
    file = std::filesystem::temp_directory_path() / ("snack-economy-" + std::to_string(::getpid())) / "store.db";
    std::filesystem::remove_all(file.parent_path());
    EconomyGameTest::SetUp();
  }
  void TearDown() override {
    EconomyGameTest::TearDown();
    std::filesystem::remove_all(file.parent_path());
  }
  // As a new process starts: the store opened from the file, the savable sets read from it.
  void StartProcess() {
    scene.reset();
    SaveSystem::Internal::ResetForTests();
    Engine::Store::SetDefault(Engine::Store::Open(file));
  }
  std::filesystem::path file;
};

TEST_F(KilledDuringTheRoulette, StillHasTheSkinUnlockedAndPaidForAfterARestart) {
  std::fflush(nullptr);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The doomed process: buys a skin and is killed two seconds into the roulette. It reports
    // through its exit code only if it gets that far without being killed.
    StartProcess();
    GameState::Default().Get<PolicyAcceptedSavable>()->SetValue(true);
    SetBalance(800);
    ComposeGame();
    Frames(1);
    RunUntil([&] { return IsShown(*ui.home); }, 5.0f);
    TapOn(ui.home->collectionButton);
    RunUntil([&] { return IsShown(*economy.panel); }, 1.0f);
    TapOn(economy.unlock->gameObject());
    if (!UnlockRandomCollectibleButton::isBlock) ::_exit(3);
    Seconds(2.0f);
    if (!UnlockRandomCollectibleButton::isBlock) ::_exit(4);
    ::raise(SIGKILL);
    ::_exit(5);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
      << "the purchase did not reach its roulette (exit " << (WIFEXITED(status) ? WEXITSTATUS(status) : -1) << ")";

  StartProcess();
  EXPECT_EQ(Balance(), 300) << "paid";
  EXPECT_EQ(GameState::Default().Get<UnlockRandomCost>()->Value(), 1000);
  const std::string bought = Skin();
  ASSERT_NE(bought, "default");
  ASSERT_NE(bought, "Dino-01");
  ComposeGame();
  StartAndSettle();
  ASSERT_NE(Find(bought), nullptr);
  EXPECT_TRUE(Find(bought)->IsUnlocked()) << bought << " is owned";
  EXPECT_EQ(CurrentDino()->gameObject().name, bought) << "and worn";
  EXPECT_EQ(Collection::Instance()->Locked(CollectibleType::Currency).size(), 7u);
  OpenCollection();
  for (CollectionElement* tile : Tiles(CollectibleType::Currency))
    if (tile->collectible->UniqueId() == bought) EXPECT_FALSE(tile->IsLockShown());
  EXPECT_TRUE(FeaturedShows(bought));
}

}  // namespace
