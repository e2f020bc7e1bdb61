#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "BusFixture.hpp"
#include "game/framework/events/RememberedRecords.hpp"

// The bus frees a record's block once neither it nor anyone it handed the record to holds it, and
// then gives the block to the next record made: a record freed too early reads as a later one.
namespace {

using Processed = Orvel::Event<Orvel::EventProcessed>;
using SharedRecord = std::shared_ptr<const Orvel::Internal::AbstractEvent>;

int ValueOf(const Orvel::Internal::AbstractEvent& record) { return static_cast<const Ping&>(record).Value; }

// Publishes enough records of the same size to reuse every block freed so far.
void PublishMany(int from) {
  for (int i = from; i < from + 40; ++i) Ping(i).Invoke();
}

enum class Keep { LastDuringDelivery, LastThenThrow, InnerEventAsDelivered, InnerEventOfProcessedLast, WrapperCopy };

struct Keeper {
  Keep how;
  SharedRecord kept;
  std::optional<Orvel::EventProcessed> wrapperCopy;

  void OnPing(const Ping& ping) {
    if (ping.Value != 1) return;
    if (how == Keep::LastDuringDelivery || how == Keep::LastThenThrow) kept = Orvel::Event<Ping>::Last();
    if (how == Keep::LastThenThrow) throw std::runtime_error("listener failed");
  }
  void OnProcessed(const Orvel::EventProcessed& processed) {
    if (!processed.InnerEvent || ValueOf(*processed.InnerEvent) != 1) return;
    if (how == Keep::InnerEventAsDelivered) kept = processed.InnerEvent;
    if (how == Keep::InnerEventOfProcessedLast) kept = Processed::Last()->InnerEvent;
    if (how == Keep::WrapperCopy) wrapperCopy.emplace(processed);
  }
  const Orvel::Internal::AbstractEvent* Record() const {
    return wrapperCopy ? wrapperCopy->InnerEvent.get() : kept.get();
  }
};

TEST_F(BusTest, ARecordKeptByAListenerOutlivesTheBusAndTheReuseOfItsBlock) {
  for (const Keep how : {Keep::LastDuringDelivery, Keep::LastThenThrow, Keep::InnerEventAsDelivered,
                         Keep::InnerEventOfProcessedLast, Keep::WrapperCopy}) {
    SCOPED_TRACE(static_cast<int>(how));
    Keeper keeper{how, nullptr, std::nullopt};
    Orvel::Event<Ping>::AddListener(&keeper, &Keeper::OnPing);
    Orvel::Event<Orvel::EventProcessed>::AddListener(&keeper, &Keeper::OnProcessed);

    if (how == Keep::LastThenThrow) {
      EXPECT_THROW(Ping(1).Invoke(), std::runtime_error);
    } else {
      Ping(1).Invoke();
    }
    PublishMany(2);
    ASSERT_NE(keeper.Record(), nullptr);
    EXPECT_EQ(ValueOf(*keeper.Record()), 1);

    EXPECT_TRUE(Orvel::Internal::RememberedRecords::ForgetAll());
    Orvel::Event<Orvel::EventProcessed>::RemoveListener(&keeper, &Keeper::OnProcessed);
    PublishMany(100);
    EXPECT_EQ(ValueOf(*keeper.Record()), 1) << "forgetting Last lets go of the bus's reference only";

    const std::weak_ptr<const Orvel::Internal::AbstractEvent> watch =
        keeper.wrapperCopy ? keeper.wrapperCopy->InnerEvent.Share() : keeper.kept;
    keeper.kept.reset();
    keeper.wrapperCopy.reset();
    EXPECT_TRUE(watch.expired()) << "nobody holds the record any more";
    Orvel::Event<Ping>::RemoveListener(&keeper, &Keeper::OnPing);
  }
}

// A weak_ptr made from Last lives as long as the bus or anyone else holds the record, the same for
// a record the bus copied as for one published as a shared pointer.
TEST_F(BusTest, AWeakReferenceFromLastLivesWhileTheRecordIsLastOrInsideTheLastEventProcessed) {
  std::weak_ptr<const Ping> first;
  Recorder pings(log);
  pings.action = [&](const Orvel::Internal::AbstractEvent& record) {
    if (ValueOf(record) != 1) return;
    first = Orvel::Event<Ping>::Last();
    Ping(2).Invoke();
  };
  Listen<Ping>(pings);

  Ping(1).Invoke();

  EXPECT_EQ(Orvel::Event<Ping>::Last()->Value, 2);
  ASSERT_FALSE(first.expired()) << "EventProcessed(Ping1) came last and still holds it";
  {
    const SharedRecord inner = Processed::Last()->InnerEvent;
    EXPECT_EQ(inner, first.lock());
    EXPECT_FALSE(inner.owner_before(first) || first.owner_before(inner)) << "one owner for every pointer handed out";
  }
  EXPECT_FALSE(first.expired()) << "the bus still holds it";

  C().Invoke();
  EXPECT_TRUE(first.expired());
}

TEST_F(BusTest, RecordsKeptThroughoutANestedCascadeStayThemselves) {
  std::vector<SharedRecord> kept;
  Recorder republisher(log), processed(log);
  republisher.action = [](const Orvel::Internal::AbstractEvent& record) {
    if (ValueOf(record) < 3) Ping(ValueOf(record) + 1).Invoke();
  };
  processed.action = [&](const Orvel::Internal::AbstractEvent& record) {
    kept.push_back(static_cast<const Orvel::EventProcessed&>(record).InnerEvent);
  };
  Listen<Ping>(republisher);
  Listen<Orvel::EventProcessed>(processed);

  Ping(1).Invoke();
  PublishMany(10);

  // Ping2 and Ping3 were published during a delivery, so their EventProcessed came first.
  ASSERT_GE(kept.size(), 3u);
  EXPECT_EQ(ValueOf(*kept[0]), 2);
  EXPECT_EQ(ValueOf(*kept[1]), 3);
  EXPECT_EQ(ValueOf(*kept[2]), 1);
}

TEST_F(BusTest, AKeptRecordPublishedAgainIsTheSameRecordAndStaysWithItsKeeper) {
  Ping(5).Invoke();
  std::shared_ptr<const Ping> kept = Orvel::Event<Ping>::Last();
  const std::weak_ptr<const Ping> watch = kept;

  Orvel::Event<Ping>::Invoke(kept);
  EXPECT_EQ(Orvel::Event<Ping>::Last(), kept);
  EXPECT_EQ(Processed::Last()->InnerEvent, kept);

  PublishMany(6);
  EXPECT_EQ(kept->Value, 5);
  kept.reset();
  EXPECT_TRUE(watch.expired());
}

// Counts the copies alive, to tell a record the bus never lets go of.
struct Counted : Orvel::Event<Counted> {
  static inline int alive = 0;
  Counted() { ++alive; }
  Counted(const Counted& other) : Orvel::Event<Counted>(other) { ++alive; }
  ~Counted() override { --alive; }
  static constexpr Orvel::RecordInfo Info = Orvel::PlainRecord("Counted");
};

// A record the bus copied is destroyed as soon as it is neither Last nor inside the last
// EventProcessed: whether that wrapper is delivered to a listener (and so rebuilt every publish) or
// never built, and whether a shared pointer was made of the record.
TEST_F(BusTest, ARecordIsDestroyedOnceNeitherLastNorInsideTheLastEventProcessed) {
  struct Case {
    bool processedListened;
    bool sharedOut;
  };
  Recorder processed(log);
  for (const Case each : {Case{false, false}, Case{false, true}, Case{true, false}, Case{true, true}}) {
    SCOPED_TRACE(testing::Message() << "EventProcessed listened " << each.processedListened << ", shared out "
                                    << each.sharedOut);
    if (each.processedListened) Processed::AddListener(&processed, &Recorder::On<Orvel::EventProcessed>);
    for (int i = 0; i < 6; ++i) {
      Counted().Invoke();
      if (each.sharedOut) EXPECT_NE(Orvel::Event<Counted>::Last(), nullptr);
      EXPECT_EQ(Counted::alive, 1) << "after publish " << i << ": only the latest, Last and inside the wrapper";
    }
    if (each.processedListened) Processed::RemoveListener(&processed, &Recorder::On<Orvel::EventProcessed>);
  }
  Orvel::Internal::RememberedRecords::ForgetAll();
  EXPECT_EQ(Counted::alive, 0);
}

}  // namespace
