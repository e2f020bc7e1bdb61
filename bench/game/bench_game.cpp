// The game headless, against plain Bullet in the same run:
//  - one busy frame (a full threeInRow_12max table with two floors, a shot in flight) of the whole
//    game, and of the table's composition alone, against Bullet's bare step of the same bodies in a
//    plain btDiscreteDynamicsWorld;
//  - how fast `snackasaurus sim` plays: game seconds per CPU second over levels 1-40 (the baseline
//    is real time: 1 game second per second);
//  - the sim's peak memory over levels 1-40, from a run of the snackasaurus binary (ru_maxrss),
//    against the same binary printing its help.
// Prints the ratios at the end.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/snackasaurus/sim/LevelRun.hpp"
#include "app/snackasaurus/sim/SimContent.hpp"
#include "bench/game/BareBulletMirror.hpp"
#include "bench/game/BusyTable.hpp"
#include "bench/game/PeakMemoryProbe.hpp"
#include "bench/support/RepetitionReporter.hpp"
#include "engine/log/Log.hpp"
#include "engine/store/Store.hpp"
#include "game/framework/save/GameState.hpp"
#include "game/framework/save/TestHooks.hpp"
#include "game/scene/GameScene.hpp"
#include "game/screens/home/HomePanel.hpp"

namespace {

constexpr const char* BusyFrame = "BusyFrame/WholeGame_vs_BareBullet";
constexpr const char* BusyTableFrame = "BusyFrame/TableOnly_vs_BareBullet";
constexpr const char* StartToHome = "Start/HeadlessToHomePanel";
constexpr const char* StartBaseline = "Start/Baseline_ReadContentOnly";
constexpr int FirstLevel = 1, LastLevel = 40;
// Steps the copy of the table takes before it is put back and measured: its contact caches then hold
// as many points per pair as the game's, which has been simulating for seconds.
constexpr int BareWarmUpSteps = 10;

const Sim::SimContent& Content() {
  static const Sim::SimContent content = Sim::SimContent::Load();
  return content;
}

double ThreadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

template <class F>
double Timed(F&& f) {
  const double start = ThreadSeconds();
  f();
  return ThreadSeconds() - start;
}

// Each iteration lays the busy table afresh and measures, on the same state and one right after the
// other (in alternating order), the game's whole frame and the step of the bare copies: paired, so a
// busy machine slows both alike. The iteration time is the game's frame.
void BusyFrameVsBareBullet(benchmark::State& state, Bench::BusyScene scene) {
  using Shapes = Bench::BareBulletMirror::Shapes;
  double game = 0.0, plain = 0.0, compound = 0.0;
  int bodies = 0;
  bool gameFirst = true;
  for (auto _ : state) {
    Bench::BusyTable table = Bench::MakeBusyTable(Content(), scene);
    Bench::BareBulletMirror plainCopy(*table.scene, Shapes::Plain), compoundCopy(*table.scene, Shapes::Compound);
    for (Bench::BareBulletMirror* copy : {&plainCopy, &compoundCopy}) {
      for (int i = 0; i < BareWarmUpSteps; ++i) copy->Step();
      copy->Restore();
    }
    bodies = plainCopy.BodyCount();
    double frame = 0.0;
    if (gameFirst) frame = Timed([&] { table.scene->Tick(Bench::StepFrame); });
    plain += Timed([&] { plainCopy.Step(); });
    compound += Timed([&] { compoundCopy.Step(); });
    if (!gameFirst) frame = Timed([&] { table.scene->Tick(Bench::StepFrame); });
    gameFirst = !gameFirst;
    game += frame;
    state.SetIterationTime(frame);
    Bench::ClearBusyTable(table);
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["bodies"] = bodies;
  state.counters["bare_us"] = plain / n * 1e6;
  state.counters["bare_compound_us"] = compound / n * 1e6;
  state.counters["game_per_bare"] = game / plain;
  state.counters["game_per_bare_compound"] = game / compound;
}

double CpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void SimSpeed(benchmark::State& state) {
  double simulated = 0.0, cpu = 0.0;
  int runs = 0, wins = 0;
  for (auto _ : state) {
    const double start = CpuSeconds();
    for (int level = FirstLevel; level <= LastLevel; ++level) {
      const Sim::RunResult run = Sim::PlayLevel(Content(), level, 1);
      simulated += run.simulatedSeconds;
      runs += 1;
      wins += run.won ? 1 : 0;
    }
    cpu += CpuSeconds() - start;
  }
  SaveSystem::Internal::ResetForTests();
  state.counters["game_s"] = simulated;
  state.counters["cpu_s"] = cpu;
  state.counters["game_s_per_cpu_s"] = simulated / cpu;
  state.counters["won_runs"] = wins;
  state.counters["runs"] = runs;
}

void SimPeakMemory(benchmark::State& state) {
  double peak = 0.0, idle = 0.0;
  for (auto _ : state) {
    peak = Bench::PeakMemoryProbe::PeakMegabytes(
        SNACK_SIM_BINARY, {"sim", "--levels", std::to_string(FirstLevel) + "-" + std::to_string(LastLevel), "--runs",
                           "1", "--seed", "1"});
    idle = Bench::PeakMemoryProbe::PeakMegabytes(SNACK_SIM_BINARY, {"--help"});
  }
  state.counters["peak_MB"] = peak;
  state.counters["baseline_help_MB"] = idle;
}

// A start as the headless app makes it, up to the first frame in which the home panel is shown: a
// returning player's save (policy accepted), the content read from data/, the scene composed, frames
// of 1/60 s. The baseline is reading the same content alone (levels, feedback, policy).
void StartToHomePanel(benchmark::State& state) {
  for (auto _ : state) {
    Engine::Store::SetDefault(Engine::Store::OpenInMemory());
    SaveSystem::Internal::ResetForTests();
    GameState::Default().Get<PolicyAcceptedSavable>()->SetValue(true);
    int frames = 0;
    {
      Engine::Scene scene;
      ComposeGameScene(scene);
      HomePanel* home = scene.FindObjectOfType<HomePanel>(true);
      auto shown = [&] {
        return home && home->WasShown() && home->content && home->content->gameObject().ActiveInHierarchy();
      };
      for (; frames < 600 && !shown(); ++frames) scene.Tick(1.0f / 60.0f);
    }
    state.counters["frames"] = frames;
    SaveSystem::Internal::ResetForTests();
  }
}

void ReadContent(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(Sim::SimContent::Load());
}

BENCHMARK(StartToHomePanel)->Name(StartToHome)->Iterations(20)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(ReadContent)->Name(StartBaseline)->Iterations(20)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BusyFrameVsBareBullet, game, Bench::BusyScene::WholeGame)
    ->Name(BusyFrame)
    ->Iterations(400)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BusyFrameVsBareBullet, table, Bench::BusyScene::TableOnly)
    ->Name(BusyTableFrame)
    ->Iterations(400)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(SimSpeed)->Name("Sim/Levels1to40_OneRunEach")->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(SimPeakMemory)->Name("Sim/PeakMemory_Levels1to40")->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) {
  // The sim finds the game's content through the environment it inherits.
  if (!std::getenv("SNACK_DATA_DIR")) setenv("SNACK_DATA_DIR", SNACK_SOURCE_DIR "/data", 1);
  // Every table the benchmarks build starts the advert service, which says so: those lines would
  // bury the figures. Warnings still show.
  Engine::Log::SetLevel(Engine::LogLevel::Warn);
  Bench::PeakMemoryProbe::Start();
  const auto consoleOptions = Bench::ConsoleOptions(argc, argv);
  benchmark::Initialize(&argc, argv);
  Bench::RepetitionReporter reporter(consoleOptions);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  auto spread = [&](const std::string& counter) { return Bench::SpreadOf(reporter.Counter(counter)); };
  if (const Bench::Spread start = Bench::SpreadOf(reporter.Seconds(StartToHome)); start.count > 0) {
    const Bench::Spread content = Bench::SpreadOf(reporter.Seconds(StartBaseline));
    std::printf(
        "start to the home panel: %.1f ms median (min %.1f, max %.1f; target <= 30), %.2fx reading the content alone\n",
        start.median * 1e3, start.min * 1e3, start.max * 1e3, content.count ? start.median / content.median : 0.0);
  }
  // The headline is the copy whose bodies are built as the engine builds them (each shape inside a
  // compound); the copy of plain shapes runs pair tests the compound path rules out early, so its
  // step is dearer and its ratio flatters the frame.
  for (const char* name : {BusyFrame, BusyTableFrame}) {
    const Bench::Spread ratio = spread(std::string(name) + "/game_per_bare_compound");
    if (ratio.count > 0)
      std::printf(
          "%s: frame / bare Bullet step of the same bodies = %s (target <= 1.3); / bare step of plain shapes %s\n",
          name, Bench::Describe(ratio).c_str(), Bench::Describe(spread(std::string(name) + "/game_per_bare")).c_str());
  }
  if (const Bench::Spread speed = spread("Sim/Levels1to40_OneRunEach/game_s_per_cpu_s"); speed.count > 0)
    std::printf("sim: game seconds per CPU second = %s (target >= 1000; the baseline, real time, is 1)\n",
                Bench::Describe(speed).c_str());
  const Bench::Spread peak = spread("Sim/PeakMemory_Levels1to40/peak_MB");
  const Bench::Spread help = spread("Sim/PeakMemory_Levels1to40/baseline_help_MB");
  if (peak.count > 0 && help.count > 0)
    std::printf("sim peak memory over levels %d-%d: %.1f MB (target < 64), %.2fx the binary's own %.1f MB\n",
                FirstLevel, LastLevel, peak.median, peak.median / help.median, help.median);
  Bench::PeakMemoryProbe::Stop();
  benchmark::Shutdown();
}
