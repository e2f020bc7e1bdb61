#include <gtest/gtest.h>

#include <stdexcept>

#include "BusFixture.hpp"

namespace {

// A throwing handler keeps neither the other listeners nor the rest of the queue from their records;
// the exception reaches the top-level publisher once the cascade has drained.
TEST_F(BusTest, ThrowingHandlerReachesThePublisherAfterTheCascadeDrained) {
  Recorder thrower(log, "thrower:"), later(log, "later:"), others(log);
  thrower.action = [&](const auto&) {
    B().Invoke();
    throw std::runtime_error("handler failed");
  };
  Listen<A>(thrower);
  Listen<A>(later);
  Listen<B>(others);
  Listen<C>(others);
  Listen<Orvel::EventProcessed>(others);

  EXPECT_THROW(
      {
        try {
          A().Invoke();
        } catch (const std::runtime_error& error) {
          EXPECT_STREQ(error.what(), "handler failed");
          throw;
        }
      },
      std::runtime_error);
  EXPECT_EQ(log, (Log{"thrower:A", "later:A", "B", "EventProcessed(B)", "EventProcessed(A)"}));

  log.clear();
  C().Invoke();  // the queue is usable again
  EXPECT_EQ(log, (Log{"C", "EventProcessed(C)"}));
}

TEST_F(BusTest, NestedRecordsQueuedBehindAFailedOneAreStillDelivered) {
  Recorder publisher(log), failing(log), others(log);
  publisher.action = [&](const auto&) {
    B().Invoke();
    C().Invoke();
  };
  int failures = 0;
  failing.action = [&](const auto&) { throw std::runtime_error("failure " + std::to_string(++failures)); };
  Listen<A>(publisher);
  Listen<B>(failing);
  Listen<C>(failing);
  Listen<Orvel::EventProcessed>(others);

  try {
    A().Invoke();
    ADD_FAILURE() << "the handler's exception did not reach the publisher";
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), "failure 1");  // the first failure wins
  }
  EXPECT_EQ(log, (Log{"A", "B", "EventProcessed(B)", "C", "EventProcessed(C)", "EventProcessed(A)"}));
}

}  // namespace
