#include <gtest/gtest.h>

#include "BusFixture.hpp"

namespace {

TEST_F(BusTest, NestedPublishesAreQueuedBehindTheCurrentRecordAndTopLevelProcessedComesLast) {
  Recorder first(log), second(log, "second:"), processed(log);
  Log seenRightAfterNestedPublish;
  first.action = [&](const auto&) {
    B().Invoke();
    seenRightAfterNestedPublish = log;  // a nested publish only queues
    C().Invoke();
  };
  Listen<A>(first);
  Listen<A>(second);
  Listen<B>(processed);
  Listen<C>(processed);
  Listen<Orvel::EventProcessed>(processed);

  A().Invoke();

  EXPECT_EQ(seenRightAfterNestedPublish, (Log{"A"}));
  // A top-level publish returns only after its whole cascade, EventProcessed of A included.
  EXPECT_EQ(log, (Log{"A", "second:A", "B", "EventProcessed(B)", "C", "EventProcessed(C)", "EventProcessed(A)"}));
}

TEST_F(BusTest, RepublishingTheSameTypeFromItsHandlerDoesNotRecurse) {
  Recorder recorder(log);
  recorder.action = [&](const Orvel::Internal::AbstractEvent& record) {
    const int value = static_cast<const Ping&>(record).Value;
    if (value < 3) Ping(value + 1).Invoke();
    log.push_back("end" + std::to_string(value));
  };
  Listen<Ping>(recorder);

  Ping(1).Invoke();

  EXPECT_EQ(log, (Log{"Ping1", "end1", "Ping2", "end2", "Ping3", "end3"}));
}

TEST_F(BusTest, RecordWithoutListenersIsStillDeliveredAndWrapped) {
  Recorder processed(log);
  const Orvel::Internal::AbstractEvent* wrapped = nullptr;
  processed.action = [&](const Orvel::Internal::AbstractEvent& record) {
    wrapped = static_cast<const Orvel::EventProcessed&>(record).InnerEvent.get();
  };
  Listen<Orvel::EventProcessed>(processed);
  const auto record = std::make_shared<const C>();

  Orvel::Event<C>::Invoke(record);

  EXPECT_EQ(log, (Log{"EventProcessed(C)"}));
  EXPECT_EQ(wrapped, record.get());
  EXPECT_EQ(Orvel::Event<C>::Last(), record);
}

TEST_F(BusTest, NullRecordsAndNullListenersAreRefused) {
  EXPECT_THROW(Orvel::Event<A>::Invoke(nullptr), std::invalid_argument);
  EXPECT_THROW(Orvel::Event<A>::AddListener(static_cast<Recorder*>(nullptr), &Recorder::On<A>), std::invalid_argument);
  EXPECT_THROW(Orvel::Event<A>::AddListener(static_cast<void (*)(const A&)>(nullptr)), std::invalid_argument);
}

}  // namespace
