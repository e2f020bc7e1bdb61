#include <algorithm>
#include <stdexcept>

#include "BusFixture.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/TestClock.hpp"

namespace {

struct Failed : Orvel::Event<Failed> {
  static constexpr Orvel::RecordInfo Info = Orvel::PlainRecord("Failed");
};

struct Publisher : Engine::Component {
  int frames = 0;
  void Update() override {
    ++frames;
    Failed().Invoke();
  }
};

int heard = 0;
void Throwing(const Failed&) { throw std::runtime_error("handler gave up"); }
void Counting(const Failed&) { ++heard; }

// A handler that throws inside a frame does not end the game: the bus delivers as it always does
// (the other handler still hears every record), the frame loop catches what comes back to it and
// says once which record type failed and why, and the frames go on.
TEST_F(BusTest, AHandlerThatThrowsInAFrameIsReportedOnceWithItsRecordType) {
  heard = 0;
  Orvel::Event<Failed>::AddListener(&Throwing);
  Orvel::Event<Failed>::AddListener(&Counting);
  Engine::Scene scene;
  Publisher* publisher = scene.CreateObject("publisher").AddComponent<Publisher>();
  ::testing::internal::CaptureStderr();
  EXPECT_NO_THROW(Engine::TestClock{}.Frames(scene, 4));
  const std::string err = ::testing::internal::GetCapturedStderr();
  Orvel::Event<Failed>::RemoveListener(&Throwing);
  Orvel::Event<Failed>::RemoveListener(&Counting);

  EXPECT_EQ(publisher->frames, 4);
  EXPECT_EQ(heard, 4);
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  EXPECT_NE(err.find("Failed"), std::string::npos) << err;
  EXPECT_NE(err.find("handler gave up"), std::string::npos) << err;
}

}  // namespace
