// One savable change saved durably (its set rewritten into the store, one commit) against the usual
// way of keeping a save file, like with like: the game's mode (a flush survives a killed process)
// against the same JSON text written to a temporary file and renamed over the old one; the mode
// that also survives a power cut against write, fsync, rename and fsync of the folder. Prints the
// ratios at the end (min/median/max with --benchmark_repetitions).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <tuple>

#include "bench/support/RepetitionReporter.hpp"
#include "engine/store/Store.hpp"
#include "game/framework/save/GameState.hpp"
#include "game/framework/save/Settings.hpp"
#include "game/framework/save/TestHooks.hpp"

namespace fs = std::filesystem;

namespace {

// A temporary folder on the same file system a player's data would use (the bench's TMPDIR).
fs::path BenchFolder() {
  static const fs::path folder = [] {
    std::string pattern = (fs::temp_directory_path() / "bench-save-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    return fs::path(pattern);
  }();
  return folder;
}

// A game state of realistic size: every savable there is, twelve unlocked collectibles.
void FillSets() {
  Settings::Default().Get<AudioSettingSavable>();
  Settings::Default().Get<MusicSettingSavable>();
  Settings::Default().Get<VibrationsSettingSavable>();
  Settings::Default().Get<DeveloperModeSavable>();
  Settings::Default().Get<FakeAdsSavable>();
  GameState::Default().Get<CurrencySavable>()->SetValue(1200);
  GameState::Default().Get<LevelIndexSavable>()->SetValue(42);
  GameState::Default().Get<PolicyAcceptedSavable>()->SetValue(true);
  GameState::Default().Get<RewardProgressSavable>()->SetValue(60);
  GameState::Default().Get<LastUnlockedCollectibleSavable>()->SetValue(std::string("Skin-12"));
  GameState::Default().Get<DinoSkeenSavable>()->SetValue(std::string("Skin-12"));
  GameState::Default().Get<UnlockRandomCost>()->SetValue(800);
  for (int i = 1; i <= 12; ++i) GameState::Default().Get<CollectionSavable>()->Unlock("Skin-" + std::to_string(i));
}

void SaveChange(benchmark::State& state, Engine::Store::Durability durability) {
  Engine::Store::SetDefault(Engine::Store::Open(BenchFolder() / "store.db", durability));
  SaveSystem::Internal::ResetForTests();
  FillSets();
  int value = 0;
  for (auto _ : state) GameState::Default().Get<CurrencySavable>()->SetValue(++value);
  SaveSystem::Internal::ResetForTests();
  Engine::Store::SetDefault(nullptr);
}

// The usual way of keeping a save file, with as much care for the disk as the store mode it is
// compared with: replaced atomically by a rename, which survives a killed process, and for a power
// cut also flushed to the disk, file and folder, before and after the rename.
void WriteByRename(const fs::path& file, const std::string& text, bool waitForDisk) {
  const fs::path temp = fs::path(file) += ".tmp";
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) throw std::runtime_error("open failed");
  if (::write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size())) throw std::runtime_error("write");
  if (waitForDisk && ::fsync(fd) != 0) throw std::runtime_error("fsync failed");
  ::close(fd);
  if (std::rename(temp.c_str(), file.c_str()) != 0) throw std::runtime_error("rename failed");
  if (!waitForDisk) return;
  const int dir = ::open(file.parent_path().c_str(), O_RDONLY | O_DIRECTORY);
  if (dir < 0 || ::fsync(dir) != 0) throw std::runtime_error("folder fsync failed");
  ::close(dir);
}

// One savable change writes the set that holds it: the same text, to a file of its own.
void FileBaseline(benchmark::State& state, bool waitForDisk) {
  Engine::Store::SetDefault(Engine::Store::Open(BenchFolder() / "texts.db"));
  SaveSystem::Internal::ResetForTests();
  FillSets();
  const std::string gameState = Engine::Store::Default().GetString("DefaultGameState");
  SaveSystem::Internal::ResetForTests();
  Engine::Store::SetDefault(nullptr);
  for (auto _ : state) WriteByRename(BenchFolder() / "DefaultGameState.json", gameState, waitForDisk);
}

constexpr const char* GameMode = "SavableChange/ProcessCrashDurable";
constexpr const char* PowerMode = "SavableChange/PowerLossDurable";
constexpr const char* RenameBaseline = "Baseline/File_WriteRename";
constexpr const char* SyncedBaseline = "Baseline/File_WriteFsyncRenameFsyncFolder";

BENCHMARK_CAPTURE(SaveChange, game, Engine::Store::Durability::ProcessCrash)
    ->Name(GameMode)
    ->MinTime(1.0)
    ->UseRealTime();
BENCHMARK_CAPTURE(FileBaseline, rename, false)->Name(RenameBaseline)->MinTime(1.0)->UseRealTime();
BENCHMARK_CAPTURE(SaveChange, power, Engine::Store::Durability::PowerLoss)
    ->Name(PowerMode)
    ->MinTime(1.0)
    ->UseRealTime();
BENCHMARK_CAPTURE(FileBaseline, synced, true)->Name(SyncedBaseline)->MinTime(1.0)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  Bench::RepetitionReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  for (const auto& [mode, baseline, target] :
       {std::tuple{GameMode, RenameBaseline, 10.0}, std::tuple{PowerMode, SyncedBaseline, 2.0}}) {
    const std::vector<double> ratios = Bench::PairedRatios(reporter.Seconds(baseline), reporter.Seconds(mode));
    if (!ratios.empty())
      std::printf("%s time / %s time = %s (above 1: the save is faster; target >= %.0f); CPU time alone %s\n", baseline,
                  mode, Bench::Describe(Bench::SpreadOf(ratios)).c_str(), target,
                  Bench::Describe(
                      Bench::SpreadOf(Bench::PairedRatios(reporter.CpuSeconds(baseline), reporter.CpuSeconds(mode))))
                      .c_str());
  }
  fs::remove_all(BenchFolder());
  benchmark::Shutdown();
}
