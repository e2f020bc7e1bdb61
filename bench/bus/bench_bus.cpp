// Cost of publishing one record to three listeners: the bus (shared record, queue, Last, and the
// EventProcessed delivered after it) against a plain loop over std::function and against
// boost::signals2, all in the same run. With no EventProcessed listener the bus builds no wrapper;
// BusProcessedListened shows the cost when analytics listens, as it does in the game.
#include <benchmark/benchmark.h>
#include <boost/signals2/signal.hpp>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <tuple>
#include <vector>

#include "bench/support/RepetitionReporter.hpp"
#include "game/framework/events/Event.hpp"
#include "game/framework/events/EventProcessed.hpp"

namespace {

struct Scored : Orvel::Event<Scored> {
  const int Score;
  const int TotalScore;
  Scored(int score, int totalScore) : Score(score), TotalScore(totalScore) {}
  static constexpr Orvel::RecordInfo Info = Orvel::PlainRecord("Scored");
};

struct Sink {
  std::int64_t total = 0;
  void OnScored(const Scored& record) { total += record.Score + record.TotalScore; }
};

// The publisher's usual form: the bus makes the shared copy itself, from its record pool.
void Bus(benchmark::State& state) {
  Sink sinks[3];
  for (Sink& sink : sinks) Orvel::Event<Scored>::AddListener(&sink, &Sink::OnScored);
  int i = 0;
  for (auto _ : state) {
    Scored(i, i + 1).Invoke();
    ++i;
  }
  for (Sink& sink : sinks) {
    Orvel::Event<Scored>::RemoveListener(&sink, &Sink::OnScored);
    benchmark::DoNotOptimize(sink.total);
  }
}

// The caller allocates the shared record on the general heap.
void BusCallerMakeShared(benchmark::State& state) {
  Sink sinks[3];
  for (Sink& sink : sinks) Orvel::Event<Scored>::AddListener(&sink, &Sink::OnScored);
  int i = 0;
  for (auto _ : state) {
    Orvel::Event<Scored>::Invoke(std::make_shared<const Scored>(i, i + 1));
    ++i;
  }
  for (Sink& sink : sinks) {
    Orvel::Event<Scored>::RemoveListener(&sink, &Sink::OnScored);
    benchmark::DoNotOptimize(sink.total);
  }
}

// The fixed cost of a publish: the same record with nobody listening.
void BusNoListener(benchmark::State& state) {
  int i = 0;
  for (auto _ : state) {
    Scored(i, i + 1).Invoke();
    ++i;
  }
}

struct ProcessedSink {
  std::int64_t seen = 0;
  void OnProcessed(const Orvel::EventProcessed& record) { seen += record.InnerEvent != nullptr; }
};

// The same as Bus with one EventProcessed listener, so that every publish builds and delivers the
// wrapper too.
void BusProcessedListened(benchmark::State& state) {
  Sink sinks[3];
  ProcessedSink processed;
  for (Sink& sink : sinks) Orvel::Event<Scored>::AddListener(&sink, &Sink::OnScored);
  Orvel::Event<Orvel::EventProcessed>::AddListener(&processed, &ProcessedSink::OnProcessed);
  int i = 0;
  for (auto _ : state) {
    Scored(i, i + 1).Invoke();
    ++i;
  }
  Orvel::Event<Orvel::EventProcessed>::RemoveListener(&processed, &ProcessedSink::OnProcessed);
  for (Sink& sink : sinks) {
    Orvel::Event<Scored>::RemoveListener(&sink, &Sink::OnScored);
    benchmark::DoNotOptimize(sink.total);
  }
  benchmark::DoNotOptimize(processed.seen);
}

void FunctionLoop(benchmark::State& state) {
  Sink sinks[3];
  std::vector<std::function<void(const Scored&)>> listeners;
  for (Sink& sink : sinks) listeners.emplace_back([&sink](const Scored& record) { sink.OnScored(record); });
  int i = 0;
  for (auto _ : state) {
    const Scored record(i, i + 1);
    for (const auto& listener : listeners) listener(record);
    ++i;
  }
  for (Sink& sink : sinks) benchmark::DoNotOptimize(sink.total);
}

void Signals2(benchmark::State& state) {
  Sink sinks[3];
  boost::signals2::signal<void(const Scored&)> signal;
  for (Sink& sink : sinks) signal.connect([&sink](const Scored& record) { sink.OnScored(record); });
  int i = 0;
  for (auto _ : state) {
    signal(Scored(i, i + 1));
    ++i;
  }
  for (Sink& sink : sinks) benchmark::DoNotOptimize(sink.total);
}

}  // namespace

BENCHMARK(FunctionLoop);
BENCHMARK(Bus);
BENCHMARK(BusCallerMakeShared);
BENCHMARK(BusNoListener);
BENCHMARK(BusProcessedListened);
BENCHMARK(Signals2);

int main(int argc, char** argv) {
  // Repetitions of all benchmarks are interleaved by default, so that each ratio's two sides ran
  // at about the same time: the host's speed swings too much for runs minutes apart. A flag given
  // on the command line comes later and wins.
  std::vector<char*> args(argv, argv + argc);
  char interleave[] = "--benchmark_enable_random_interleaving=true";
  args.insert(args.begin() + 1, interleave);
  int count = static_cast<int>(args.size());
  const auto consoleOptions = Bench::ConsoleOptions(count, args.data());
  benchmark::Initialize(&count, args.data());
  Bench::RepetitionReporter reporter(consoleOptions);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  // Repetition i over repetition i; the targets: the bus within 3x the loop and at least 3x faster
  // than signals2, with and without the EventProcessed listener.
  for (const auto& [numerator, denominator, what] :
       {std::tuple{"Bus", "FunctionLoop", "bus / std::function loop, 3 listeners"},
        std::tuple{"BusProcessedListened", "FunctionLoop", "bus with an EventProcessed listener / std::function loop"},
        std::tuple{"Signals2", "Bus", "signals2 / bus, 3 listeners"},
        std::tuple{"Signals2", "BusProcessedListened", "signals2 / bus with an EventProcessed listener"}}) {
    const std::vector<double> ratios = Bench::PairedRatios(reporter.Seconds(numerator), reporter.Seconds(denominator));
    if (!ratios.empty()) std::printf("%s: %s\n", what, Bench::Describe(Bench::SpreadOf(ratios)).c_str());
  }
  benchmark::Shutdown();
}
