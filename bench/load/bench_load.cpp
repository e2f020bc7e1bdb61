// Reading a stored set whose one dictionary has N members, against the JSON library's own reader of
// the same text into ordered_json (what reading used before; its insertion looks for an existing key
// first, so it grows with N²). Reports the time per member: ours should stay flat from 1 000 to
// 100 000 members, the library's grows with N.
#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "game/framework/save/SavableSetSerializer.hpp"

namespace {

std::string StoredSet(int members) {
  std::string text = "[\n  {\n    \"$type\": \"CollectionSavable, Snackasaurus\",\n    \"Dictionary\": {";
  for (int i = 0; i < members; ++i) text += (i ? ",\n      \"Id" : "\n      \"Id") + std::to_string(i) + "\": true";
  return text + "\n    }\n  }\n]";
}

void BM_ReadStoredSet(benchmark::State& state) {
  const int members = static_cast<int>(state.range(0));
  const std::string text = StoredSet(members);
  for (auto _ : state) {
    std::vector<std::string> problems;
    auto savables = SaveSystem::Internal::SavableSetSerializer::Deserialize(text, problems);
    benchmark::DoNotOptimize(savables);
  }
  state.counters["per_member"] = benchmark::Counter(static_cast<double>(state.iterations()) * members,
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ReadStoredSet)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// Baseline: the library's reader alone, before any savable is built.
void BM_LibraryOrderedParse(benchmark::State& state) {
  const int members = static_cast<int>(state.range(0));
  const std::string text = StoredSet(members);
  for (auto _ : state) {
    auto parsed = nlohmann::ordered_json::parse(text);
    benchmark::DoNotOptimize(parsed);
  }
  state.counters["per_member"] = benchmark::Counter(static_cast<double>(state.iterations()) * members,
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_LibraryOrderedParse)->Arg(1000)->Arg(10000)->Arg(30000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
