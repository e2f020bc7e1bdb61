// One savable change saved durably (both sets rewritten into the store and flushed) against the
// usual way of keeping a save file: the same two JSON texts each written to a temporary file,
// fsync'ed and renamed over the old one. The store runs in both its durability modes: the game's
// (a flush survives a killed process) and the one that also survives a power cut, which waits
// for the disk like the baseline. Prints the ratios at the end.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>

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

void WriteDurably(const fs::path& file, const std::string& text) {
  const fs::path temp = fs::path(file) += ".tmp";
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) throw std::runtime_error("open failed");
  if (::write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size())) throw std::runtime_error("write");
  if (::fsync(fd) != 0) throw std::runtime_error("fsync failed");
  ::close(fd);
  if (std::rename(temp.c_str(), file.c_str()) != 0) throw std::runtime_error("rename failed");
}

void FileBaseline(benchmark::State& state) {
  // The very texts the store holds for the two sets.
  Engine::Store::SetDefault(Engine::Store::Open(BenchFolder() / "texts.db"));
  SaveSystem::Internal::ResetForTests();
  FillSets();
  const std::string settings = Engine::Store::Default().GetString("DefaultSettings");
  const std::string gameState = Engine::Store::Default().GetString("DefaultGameState");
  SaveSystem::Internal::ResetForTests();
  Engine::Store::SetDefault(nullptr);
  for (auto _ : state) {
    WriteDurably(BenchFolder() / "DefaultSettings.json", settings);
    WriteDurably(BenchFolder() / "DefaultGameState.json", gameState);
  }
}

constexpr const char* GameMode = "SavableChange/ProcessCrashDurable";
constexpr const char* PowerMode = "SavableChange/PowerLossDurable";
constexpr const char* Baseline = "Baseline/TwoFiles_WriteFsyncRename";

BENCHMARK_CAPTURE(SaveChange, game, Engine::Store::Durability::ProcessCrash)->Name(GameMode)->MinTime(2.0)->UseRealTime();
BENCHMARK_CAPTURE(SaveChange, power, Engine::Store::Durability::PowerLoss)->Name(PowerMode)->MinTime(2.0)->UseRealTime();
BENCHMARK(FileBaseline)->Name(Baseline)->MinTime(2.0)->UseRealTime();

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) seconds[run.run_name.function_name] = run.GetAdjustedRealTime();
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> seconds;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const auto file = reporter.seconds.find(Baseline);
  for (const char* mode : {GameMode, PowerMode}) {
    const auto save = reporter.seconds.find(mode);
    if (save != reporter.seconds.end() && file != reporter.seconds.end())
      std::printf("baseline time / %s time = %.2f (above 1: the save is faster)\n", mode, file->second / save->second);
  }
  fs::remove_all(BenchFolder());
  benchmark::Shutdown();
}
