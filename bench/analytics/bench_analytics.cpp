// Cost of a publish with analytics listening, as in the game: every record is then wrapped in
// EventProcessed and handed to the analytics manager, which drops the records that are not
// reported after one look at their class. Baseline: the same publish with nobody listening to
// EventProcessed, in the same run. A reported record (LevelStarted) is measured too, with the
// three global parameters and the adapter writing into an in-memory event log, against the same
// record published without analytics.
//
//   bench_analytics --benchmark_repetitions=10
// ends with the ratios, min/median/max over the repetitions (target for the unreported record: < 2).
#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/RepetitionReporter.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/platform/services/LocalAnalyticsSdk.hpp"
#include "engine/resources/Resources.hpp"
#include "engine/store/Store.hpp"
#include "game/framework/events/Records.hpp"
#include "game/framework/save/TestHooks.hpp"
#include "game/services/analytics/AnalyticsAdapter.hpp"
#include "game/services/analytics/AnalyticsManager.hpp"
#include "game/services/keys/KeyManager.hpp"

namespace {

// A record the game publishes often and analytics does not report.
struct Scored : Orvel::Event<Scored> {
  const int Score;
  const int TotalScore;
  Scored(int score, int totalScore) : Score(score), TotalScore(totalScore) {}
  static constexpr Orvel::RecordInfo Info = Orvel::PlainRecord("Scored");
};

struct Sink {
  std::int64_t total = 0;
  void OnScored(const Scored& record) { total += record.Score + record.TotalScore; }
  void OnLevelStarted(const LevelStarted& record) { total += record.LevelIndex; }
};

// The analytics of the game: the manager with the three globals, and the adapter over our SDK
// writing into a log in memory. Gone (every listener removed) when destroyed.
class Analytics {
 public:
  explicit Analytics(bool withAdapter) {
    Engine::Store::SetDefault(Engine::Store::OpenInMemory());
    SaveSystem::Internal::ResetForTests();
    scene = std::make_unique<Engine::Scene>();
    sdk = std::make_shared<Engine::Analytics::LocalAnalyticsSdk>(":memory:");
    scene->Batch([&] {
      Engine::GameObject& object = scene->CreateObject("Analytics");
      manager = object.AddComponent<AnalyticsManager>();
      if (withAdapter) {
        auto* adapter = object.AddComponent<AnalyticsAdapter>();
        adapter->sdk = sdk;
        adapter->keyPlatform = "Android";
      }
    });
    for (const char* name : {"Currency", "LevelIndex", "UnlockProgress"})
      AnalyticsParameterRegistered(name, [] { return std::string("12"); }).Invoke();
  }
  ~Analytics() {
    scene.reset();
    Engine::Store::SetDefault(nullptr);
  }
  std::unique_ptr<Engine::Scene> scene;
  std::shared_ptr<Engine::Analytics::LocalAnalyticsSdk> sdk;
  AnalyticsManager* manager = nullptr;
};

template <class Record, auto Handler>
void Publish(benchmark::State& state, bool analytics) {
  Sink sinks[3];
  for (Sink& sink : sinks) Orvel::Event<Record>::AddListener(&sink, Handler);
  std::unique_ptr<Analytics> listening;
  if (analytics) listening = std::make_unique<Analytics>(true);
  int i = 0;
  for (auto _ : state) {
    if constexpr (std::is_same_v<Record, Scored>)
      Scored(i, i + 1).Invoke();
    else
      LevelStarted(i & 63, 3, 1.0f).Invoke();
    ++i;
  }
  listening.reset();
  for (Sink& sink : sinks) {
    Orvel::Event<Record>::RemoveListener(&sink, Handler);
    benchmark::DoNotOptimize(sink.total);
  }
}

void Unreported_Bus(benchmark::State& state) { Publish<Scored, &Sink::OnScored>(state, false); }
void Unreported_BusWithAnalytics(benchmark::State& state) { Publish<Scored, &Sink::OnScored>(state, true); }
void Reported_Bus(benchmark::State& state) { Publish<LevelStarted, &Sink::OnLevelStarted>(state, false); }
void Reported_BusWithAnalytics(benchmark::State& state) { Publish<LevelStarted, &Sink::OnLevelStarted>(state, true); }

void RegisterKeys() {
  nlohmann::json json{{"analyticsService", {{"androidKey", "bench-key"}, {"iOSKey", "bench-key"}}}};
  Engine::Resources::RegisterAsset("KeyManagement/KeyManager", KeyManager::FromJson(json, "bench keys"));
}

}  // namespace

BENCHMARK(Unreported_Bus)->MinTime(0.3);
BENCHMARK(Unreported_BusWithAnalytics)->MinTime(0.3);
BENCHMARK(Reported_Bus)->MinTime(0.3);
BENCHMARK(Reported_BusWithAnalytics)->MinTime(0.3);

int main(int argc, char** argv) {
  RegisterKeys();
  benchmark::Initialize(&argc, argv);
  Bench::RepetitionReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  for (const auto& [with, without, what] :
       {std::tuple{"Unreported_BusWithAnalytics", "Unreported_Bus", "an unreported record (target < 2)"},
        std::tuple{"Reported_BusWithAnalytics", "Reported_Bus", "a reported record, logged"}}) {
    const std::vector<double> ratios = Bench::PairedRatios(reporter.Seconds(with), reporter.Seconds(without));
    if (!ratios.empty())
      std::printf("publish + delivery with analytics / without, %s: %s\n", what,
                  Bench::Describe(Bench::SpreadOf(ratios)).c_str());
  }
  benchmark::Shutdown();
}
