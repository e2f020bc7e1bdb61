#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/store/Store.hpp"
#include "game/framework/save/GameState.hpp"
#include "game/framework/save/SavableSetSerializer.hpp"
#include "game/framework/save/Settings.hpp"
#include "game/framework/save/TestHooks.hpp"
#include "tests/support/TempFolder.hpp"

namespace fs = std::filesystem;

namespace {

// The child: plays a save-heavy game on the store file. Every change is saved (both sets, flushed)
// before the change's number is written to `report`, so a number the parent has read is progress
// the store promised to keep.
[[noreturn]] void SaveForEver(const fs::path& file, int report) {
  Engine::Store::SetDefault(Engine::Store::Open(file));
  SaveSystem::Internal::ResetForTests();
  auto currency = GameState::Default().Get<CurrencySavable>();
  for (int step = currency->Value() + 1;; ++step) {
    GameState::Default().Get<CurrencySavable>()->SetValue(step);
    GameState::Default().Get<CollectionSavable>()->Unlock("Id" + std::to_string(step % 50));
    Settings::Default().Get<MusicSettingSavable>()->SetValue(step % 2 == 0);
    if (write(report, &step, sizeof step) != sizeof step) _exit(3);
  }
}

// The last whole number in the pipe, or `last` when nothing new came.
int DrainReports(int pipe, int last) {
  int value = 0;
  while (read(pipe, &value, sizeof value) == sizeof value) last = value;
  return last;
}

// Kills a child at random moments of its save loop, many times over. After every kill the store opens
// as it is, both sets parse without damage, and no progress that was reported flushed is missing.
TEST(CrashTest, KilledAtRandomMomentsWhileSavingLosesNothingFlushed) {
  const fs::path dir = TestSupport::MakeTempFolder("crash-test");
  const fs::path file = dir / "store.db";
  std::mt19937 random(20261224);
  std::uniform_int_distribution<int> microseconds(0, 20000);
  constexpr int Kills = 60;

  int flushed = 0;
  int killsWithProgress = 0;
  for (int kill = 0; kill < Kills; ++kill) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(fds[0]);
      SaveForEver(file, fds[1]);
    }
    close(fds[1]);
    fcntl(fds[0], F_SETFL, O_NONBLOCK);
    // Let the child get going (its first report), then a random moment of its loop.
    pollfd ready{fds[0], POLLIN, 0};
    poll(&ready, 1, 5000);
    std::this_thread::sleep_for(std::chrono::microseconds(microseconds(random)));
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped on its own: " << status;
    const int reported = DrainReports(fds[0], flushed);
    close(fds[0]);
    if (reported > flushed) ++killsWithProgress;
    flushed = reported;

    ::testing::internal::CaptureStderr();
    auto store = Engine::Store::Open(file);
    const std::string gameState = store->GetString("DefaultGameState");
    const std::string settings = store->GetString("DefaultSettings");
    const bool backups = store->HasKey("DefaultGameState.backup") || store->HasKey("DefaultSettings.backup");
    store.reset();
    const std::string err = ::testing::internal::GetCapturedStderr();
    ASSERT_EQ(err, "") << "after kill " << kill;
    ASSERT_FALSE(backups) << "after kill " << kill;

    std::vector<std::string> problems;
    const auto stateSet = SaveSystem::Internal::SavableSetSerializer::Deserialize(gameState, problems);
    const auto settingsSet = SaveSystem::Internal::SavableSetSerializer::Deserialize(settings, problems);
    ASSERT_TRUE(problems.empty()) << "after kill " << kill << ": " << problems.front();
    ASSERT_FALSE(settingsSet.empty()) << "after kill " << kill;
    int stored = -1;
    for (const auto& savable : stateSet)
      if (const auto* currency = dynamic_cast<const CurrencySavable*>(savable.get())) stored = currency->Value();
    ASSERT_GE(stored, flushed) << "after kill " << kill << ": progress reported flushed is missing";
    flushed = stored;  // the next child goes on from what is stored
  }
  // The kills fell in the middle of the loop, not only before it started.
  EXPECT_GT(killsWithProgress, Kills / 2);
  fs::remove_all(dir);
}

}  // namespace
