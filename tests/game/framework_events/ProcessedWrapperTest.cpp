#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "BusFixture.hpp"

// The bus rebuilds an EventProcessed in place when nobody but Last can see it; one that was handed
// out must stay exactly as it was, and every listener must still see each record's own wrapper.
namespace {

using Processed = Orvel::Event<Orvel::EventProcessed>;

struct Seen {
  const Orvel::Internal::AbstractEvent* inner;
  const Orvel::EventProcessed* wrapper;
};

struct Watcher {
  std::vector<const Orvel::Internal::AbstractEvent*> records;
  std::vector<Seen> wrappers;
  std::vector<std::shared_ptr<const Orvel::EventProcessed>> kept;
  bool keep = false;

  void OnPing(const Ping& ping) { records.push_back(&ping); }
  void OnProcessed(const Orvel::EventProcessed& processed) {
    wrappers.push_back({processed.InnerEvent.get(), &processed});
    if (!keep) return;  // reading Last hands the wrapper out, so only these may not be rebuilt
    kept.push_back(Processed::Last());
    EXPECT_EQ(kept.back().get(), &processed) << "Last is the wrapper being delivered";
  }
};

TEST_F(BusTest, EveryRecordReachesProcessedListenersInItsOwnWrapperInOrder) {
  Watcher watcher;
  Listen<Ping>(&watcher, &Watcher::OnPing);
  Listen<Orvel::EventProcessed>(&watcher, &Watcher::OnProcessed);
  Recorder republisher(log);
  republisher.action = [](const Orvel::Internal::AbstractEvent& record) {
    const int value = static_cast<const Ping&>(record).Value;
    if (value % 10 < 2) Ping(value + 1).Invoke();  // nested publishes wrap from the queue
  };
  Listen<Ping>(republisher);

  for (int i = 0; i < 4; ++i) Ping(10 * i).Invoke();

  // Top-level Ping n, then n+1 and n+2 nested: EventProcessed of the nested ones come first.
  ASSERT_EQ(watcher.records.size(), 12u);
  ASSERT_EQ(watcher.wrappers.size(), 12u);
  for (std::size_t round = 0; round < 4; ++round) {
    const auto* records = &watcher.records[3 * round];
    const auto* wrappers = &watcher.wrappers[3 * round];
    EXPECT_EQ(wrappers[0].inner, records[1]);
    EXPECT_EQ(wrappers[1].inner, records[2]);
    EXPECT_EQ(wrappers[2].inner, records[0]);
  }
  EXPECT_EQ(log.size(), 12u);
}

TEST_F(BusTest, WrappersHandedOutByLastNeverChangeAfterwards) {
  Watcher watcher;
  watcher.keep = true;
  Listen<Orvel::EventProcessed>(&watcher, &Watcher::OnProcessed);

  for (int i = 1; i <= 3; ++i) Ping(i).Invoke();
  watcher.keep = false;
  for (int i = 4; i <= 6; ++i) Ping(i).Invoke();

  ASSERT_EQ(watcher.kept.size(), 3u);
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(Label(*watcher.kept[i - 1]), "EventProcessed(Ping" + std::to_string(i) + ")");
  EXPECT_EQ(Label(*Processed::Last()), "EventProcessed(Ping6)");
}

TEST_F(BusTest, AWeakReferenceToAWrapperExpiresWhenTheNextRecordIsWrapped) {
  Watcher watcher;
  Listen<Orvel::EventProcessed>(&watcher, &Watcher::OnProcessed);
  Ping(1).Invoke();
  const std::weak_ptr<const Orvel::EventProcessed> watch = Processed::Last();

  Ping(2).Invoke();

  EXPECT_TRUE(watch.expired()) << "the wrapper of Ping1 was rebuilt for Ping2 in place";
  EXPECT_EQ(Label(*Processed::Last()), "EventProcessed(Ping2)");
}

}  // namespace
