#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "BusFixture.hpp"

// Without an EventProcessed listener the bus builds no wrapper and keeps the inner record instead;
// Event<EventProcessed>::Last must still behave as if every wrapper had been delivered.
namespace {

using Processed = Orvel::Event<Orvel::EventProcessed>;

std::string LastProcessedLabel() {
  const auto last = Processed::Last();
  return last ? Label(*last) : "none";
}

TEST_F(BusTest, ProcessedLastWithoutListenerFollowsTheDeliveryOrder) {
  Ping(0).Invoke();
  Recorder publisher(log), bees(log), cees(log);
  publisher.action = [&](const auto&) {
    log.push_back("during A: " + LastProcessedLabel());
    B().Invoke();
    C().Invoke();
  };
  bees.action = [&](const auto&) { log.push_back("during B: " + LastProcessedLabel()); };
  cees.action = [&](const auto&) { log.push_back("during C: " + LastProcessedLabel()); };
  Listen<A>(publisher);
  Listen<B>(bees);
  Listen<C>(cees);

  A().Invoke();

  // A, B, EventProcessed(B), C, EventProcessed(C), EventProcessed(A).
  EXPECT_EQ(log, (Log{"A", "during A: EventProcessed(Ping0)", "B", "during B: EventProcessed(Ping0)", "C",
                      "during C: EventProcessed(B)"}));
  const auto last = Processed::Last();
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(last->InnerEvent, Orvel::Event<A>::Last());
  EXPECT_EQ(Processed::Last(), last);  // built once, then the same wrapper
}

TEST_F(BusTest, ListenerAddedMidCascadeGetsTheRemainingWrappersAndLastIsTheDeliveredOne) {
  Recorder publisher(log), processed(log);
  const Orvel::Internal::AbstractEvent* lastDelivered = nullptr;
  processed.action = [&](const Orvel::Internal::AbstractEvent& record) { lastDelivered = &record; };
  publisher.action = [&](const Orvel::Internal::AbstractEvent& record) {
    if (dynamic_cast<const A*>(&record) != nullptr) {
      B().Invoke();
      C().Invoke();
    } else if (dynamic_cast<const B*>(&record) != nullptr) {
      Listen<Orvel::EventProcessed>(processed);  // EventProcessed(B) is delivered right after B
    }
  };
  Listen<A>(publisher);
  Listen<B>(publisher);
  Listen<C>(publisher);

  A().Invoke();

  EXPECT_EQ(log, (Log{"A", "B", "EventProcessed(B)", "C", "EventProcessed(C)", "EventProcessed(A)"}));
  EXPECT_EQ(Processed::Last().get(), lastDelivered);
}

TEST_F(BusTest, RecordStaysAliveInsideTheLatestEventProcessedAfterLastMovedOn) {
  Recorder pings(log);
  pings.action = [&](const Orvel::Internal::AbstractEvent& record) {
    if (static_cast<const Ping&>(record).Value == 1) Ping(2).Invoke();
  };
  Listen<Ping>(pings);
  auto first = std::make_shared<const Ping>(1);
  const std::weak_ptr<const Ping> watch = first;

  Orvel::Event<Ping>::Invoke(std::move(first));

  EXPECT_EQ(Orvel::Event<Ping>::Last()->Value, 2);
  ASSERT_FALSE(watch.expired());  // EventProcessed(Ping1) came last and still holds it
  EXPECT_EQ(Processed::Last()->InnerEvent, watch.lock());

  C().Invoke();
  EXPECT_TRUE(watch.expired());
}

// The inner record of an unbuilt EventProcessed may still be its channel's Last when that channel
// delivers again from inside a later cascade; the wrapper read then must still hold the old record.
TEST_F(BusTest, ProcessedLastKeepsItsRecordWhenItsChannelDeliversAgain) {
  Ping(1).Invoke();
  Recorder publisher(log), pings(log);
  publisher.action = [&](const auto&) { Ping(2).Invoke(); };
  pings.action = [&](const auto&) { log.push_back("during Ping: " + LastProcessedLabel()); };
  Listen<A>(publisher);
  Listen<Ping>(pings);

  A().Invoke();

  EXPECT_EQ(log, (Log{"A", "Ping2", "during Ping: EventProcessed(Ping1)"}));
  EXPECT_EQ(LastProcessedLabel(), "EventProcessed(A)");
}

}  // namespace
