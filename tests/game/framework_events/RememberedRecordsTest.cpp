#include <glm/vec3.hpp>
#include <gtest/gtest.h>

#include "game/framework/events/Records.hpp"
#include "game/framework/events/RememberedRecords.hpp"

namespace {

using Orvel::Internal::RememberedRecords;

struct Reader {
  bool forgotInside = true;
  void OnScore(const ScoreAdded&) { forgotInside = RememberedRecords::ForgetAll(); }
};

// A reloaded scene must not read the score, the merge or the savable of the scene before it.
TEST(RememberedRecordsTest, ForgettingEmptiesLastOfListenedAndReadChannelsButNeverDuringADelivery) {
  Reader reader;
  Orvel::Event<ScoreAdded>::AddListener(&reader, &Reader::OnScore);
  ScoreAdded(10, 10, glm::vec3(0.0f)).Invoke();
  EXPECT_FALSE(reader.forgotInside) << "a listener still holds the record it is given";
  ASSERT_NE(Orvel::Event<ScoreAdded>::Last(), nullptr);
  EXPECT_EQ(Orvel::Event<ScoreAdded>::Last()->TotalScore, 10);

  MergeItems(3, glm::vec3(0.0f)).Invoke();               // nobody listens...
  ASSERT_NE(Orvel::Event<MergeItems>::Last(), nullptr);  // ...but it is read
  ASSERT_NE(Orvel::Event<EventProcessed>::Last(), nullptr);

  EXPECT_TRUE(RememberedRecords::ForgetAll());
  EXPECT_EQ(Orvel::Event<ScoreAdded>::Last(), nullptr);
  EXPECT_EQ(Orvel::Event<MergeItems>::Last(), nullptr);
  EXPECT_EQ(Orvel::Event<EventProcessed>::Last(), nullptr);

  ScoreAdded(5, 5, glm::vec3(0.0f)).Invoke();
  EXPECT_EQ(Orvel::Event<ScoreAdded>::Last()->TotalScore, 5) << "the bus goes on as before";
  EXPECT_EQ(Orvel::Event<EventProcessed>::Last()->InnerEvent.get(), Orvel::Event<ScoreAdded>::Last().get());
  Orvel::Event<ScoreAdded>::RemoveListener(&reader, &Reader::OnScore);
}

}  // namespace
