#include <gtest/gtest.h>

#include "BusFixture.hpp"

namespace {

struct NeverPublished : Orvel::Event<NeverPublished> {
  static constexpr Orvel::RecordInfo Info = Orvel::PlainRecord("NeverPublished");
};

TEST_F(BusTest, LastIsEmptyUntilTheFirstDelivery) { EXPECT_EQ(Orvel::Event<NeverPublished>::Last(), nullptr); }

TEST_F(BusTest, LastChangesWhenDeliveryBeginsNotWhenPublished) {
  Recorder pings(log), bees(log);
  std::vector<int> lastSeenByPing, lastSeenByB;
  int lastRightAfterNestedPublish = 0;
  pings.action = [&](const Orvel::Internal::AbstractEvent& record) {
    lastSeenByPing.push_back(Orvel::Event<Ping>::Last()->Value);
    if (static_cast<const Ping&>(record).Value == 1) {
      B().Invoke();
      Ping(2).Invoke();
      lastRightAfterNestedPublish = Orvel::Event<Ping>::Last()->Value;
    }
  };
  bees.action = [&](const auto&) { lastSeenByB.push_back(Orvel::Event<Ping>::Last()->Value); };
  Listen<Ping>(pings);
  Listen<B>(bees);

  Ping(1).Invoke();

  // The first listener already sees its own record: SetLast runs before every listener.
  EXPECT_EQ(lastSeenByPing, (std::vector<int>{1, 2}));
  EXPECT_EQ(lastRightAfterNestedPublish, 1);
  EXPECT_EQ(lastSeenByB, (std::vector<int>{1}));  // Ping(2) is queued behind B
  EXPECT_EQ(Orvel::Event<Ping>::Last()->Value, 2);
}

TEST_F(BusTest, LastKeepsTheDeliveredObjectItself) {
  const auto record = std::make_shared<const Ping>(7);
  Orvel::Event<Ping>::Invoke(record);
  EXPECT_EQ(Orvel::Event<Ping>::Last(), record);

  Ping(8).Invoke();  // the instance form publishes a copy
  EXPECT_EQ(Orvel::Event<Ping>::Last()->Value, 8);
  EXPECT_EQ(record->Value, 7);
}

TEST_F(BusTest, RecordIsReleasedOnceNeitherLastNorWrappedByTheLastEventProcessed) {
  auto record = std::make_shared<const Ping>(1);
  const std::weak_ptr<const Ping> watch = record;
  Orvel::Event<Ping>::Invoke(std::move(record));
  EXPECT_FALSE(watch.expired());  // still Last, and inside the last EventProcessed

  Ping(2).Invoke();
  EXPECT_TRUE(watch.expired());
}

}  // namespace
