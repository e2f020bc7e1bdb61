#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scene.hpp"
#include "engine/core/TestClock.hpp"
#include "engine/tween/TweenSystem.hpp"
#include "engine/tween/Tweens.hpp"

using namespace Engine;

namespace {

struct SequenceTest : ::testing::Test {
  Scene scene;
  TestClock clock{0.05f};
  std::vector<std::string> log;

  std::shared_ptr<Tweener<float>> FloatTo(float& value, float end, float duration) {
    float* v = &value;
    auto t = Tweens::To<float>([v] { return *v; }, [v](float x) { *v = x; }, end, duration);
    t->SetEase(Ease::Linear);
    return t;
  }
  Tween::Callback Note(std::string what) {
    return [this, what] { log.push_back(what); };
  }
};

TEST_F(SequenceTest, ZeroLengthSequenceRunsAtTheNextUpdateNotInsideTheCall) {
  float opacity = 0.0f;
  auto sequence = Tweens::Sequence();
  sequence->Insert(0, *FloatTo(opacity, 1.0f, 0.0f));
  sequence->AppendCallback(Note("shown"));
  sequence->OnComplete(Note("complete"));

  EXPECT_FLOAT_EQ(opacity, 0.0f);
  EXPECT_TRUE(log.empty());
  EXPECT_TRUE(sequence->IsActive());

  clock.Frames(scene, 1);
  EXPECT_FLOAT_EQ(opacity, 1.0f);
  EXPECT_EQ(log, (std::vector<std::string>{"shown", "complete"}));
  EXPECT_FALSE(sequence->IsActive());

  clock.Frames(scene, 3);
  EXPECT_EQ(log.size(), 2u);
}

TEST_F(SequenceTest, SequenceMadeInsideACallbackWaitsForTheFollowingUpdate) {
  std::shared_ptr<Sequence> inner;
  auto outer = Tweens::Sequence();
  outer->AppendCallback([&] {
    log.push_back("outer");
    inner = Tweens::Sequence();
    inner->AppendCallback(Note("inner"));
  });
  clock.Frames(scene, 1);
  EXPECT_EQ(log, (std::vector<std::string>{"outer"}));
  clock.Frames(scene, 1);
  EXPECT_EQ(log, (std::vector<std::string>{"outer", "inner"}));
}

// The counter's pattern: a count appended, a pop inserted at 0, the pop back appended after the count.
TEST_F(SequenceTest, InsertAppendJoinAndIntervalsPlaceChildrenInTime) {
  float count = 0.0f, scale = 1.0f, other = 0.0f;
  auto sequence = Tweens::Sequence();
  sequence->Append(*FloatTo(count, 10.0f, 0.5f));
  sequence->Insert(0.0f, *FloatTo(scale, 2.0f, 0.15f));
  sequence->Append(*FloatTo(scale, 1.0f, 0.2f));  // 0.5 … 0.7, starts from wherever the pop left it
  sequence->Join(*FloatTo(other, 4.0f, 0.1f));    // with the previous one: 0.5 … 0.6
  sequence->AppendInterval(0.3f);                 // 0.7 … 1.0
  sequence->AppendCallback(Note("end"));
  sequence->InsertCallback(0.25f, Note("quarter"));
  sequence->InsertCallback(1.2f, Note("beyond"));  // grows the sequence
  EXPECT_NEAR(sequence->Duration(), 1.2f, 1e-6f);

  clock.Frames(scene, 2);  // 0.10
  EXPECT_NEAR(count, 2.0f, 1e-4f);
  EXPECT_NEAR(scale, 1.0f + 0.1f / 0.15f, 1e-4f);
  EXPECT_FLOAT_EQ(other, 0.0f);
  EXPECT_TRUE(log.empty());

  clock.Frames(scene, 3);  // 0.25
  EXPECT_NEAR(scale, 2.0f, 1e-6f);
  EXPECT_EQ(log, (std::vector<std::string>{"quarter"}));

  clock.Frames(scene, 6);  // 0.55
  EXPECT_NEAR(count, 10.0f, 1e-6f);
  EXPECT_NEAR(scale, 2.0f - 0.05f / 0.2f, 1e-4f);
  EXPECT_NEAR(other, 2.0f, 1e-4f);

  clock.Frames(scene, 4);  // 0.75
  EXPECT_NEAR(scale, 1.0f, 1e-6f);
  EXPECT_NEAR(other, 4.0f, 1e-6f);
  EXPECT_EQ(log.size(), 1u);

  clock.Frames(scene, 5);  // 1.00
  EXPECT_EQ(log, (std::vector<std::string>{"quarter", "end"}));
  EXPECT_TRUE(sequence->IsActive());
  clock.Frames(scene, 4);  // 1.20
  EXPECT_EQ(log, (std::vector<std::string>{"quarter", "end", "beyond"}));
  EXPECT_FALSE(sequence->IsActive());
}

// Moments summed in float (0.1 + 0.25 + 0.25) and frame times summed over 30 steps of 0.02 s miss
// each other by a hair: a tween and a callback meant for the same moment still play in one step, in
// order, and the finished tween is not played again afterwards.
TEST_F(SequenceTest, ChildEndingWithACallbackIsLeftAloneAfterwards) {
  const TestClock fine{0.02f};
  float value = 0.0f;
  auto sequence = Tweens::Sequence();
  sequence->Insert(0.1f + 0.25f, *FloatTo(value, 1.0f, 0.25f));
  sequence->InsertCallback(0.1f + 0.5f, [&] { value = -1.0f; });
  sequence->AppendInterval(0.5f);
  fine.Frames(scene, 30);
  EXPECT_EQ(value, -1.0f);
  value = 5.0f;
  fine.Frames(scene, 10);
  EXPECT_EQ(value, 5.0f);
}

TEST_F(SequenceTest, ChildDelayShiftsItsPlace) {
  float value = 0.0f;
  auto sequence = Tweens::Sequence();
  sequence->Append(FloatTo(value, 1.0f, 0.2f)->SetDelay(0.3f));
  EXPECT_NEAR(sequence->Duration(), 0.5f, 1e-6f);
  clock.Frames(scene, 6);  // 0.30
  EXPECT_FLOAT_EQ(value, 0.0f);
  clock.Frames(scene, 2);  // 0.40
  EXPECT_NEAR(value, 0.5f, 1e-4f);
}

TEST_F(SequenceTest, KillAndCompleteEndTheSequenceDifferently) {
  struct Case {
    const char* name;
    std::function<void(Sequence&)> act;
    float value;
    std::vector<std::string> log;
  };
  const std::vector<Case> cases = {
      {"Kill stops where it stands", [](Sequence& s) { s.Kill(); }, 0.5f, {"killed"}},
      {"Kill(true) completes first", [](Sequence& s) { s.Kill(true); }, 1.0f, {"callback", "complete", "killed"}},
      {"Complete with callbacks", [](Sequence& s) { s.Complete(true); }, 1.0f, {"callback", "complete", "killed"}},
      {"Complete without callbacks", [](Sequence& s) { s.Complete(false); }, 1.0f, {"killed"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log.clear();
    float value = 0.0f;
    auto sequence = Tweens::Sequence();
    sequence->Append(*FloatTo(value, 1.0f, 0.4f));
    sequence->AppendCallback(Note("callback"));
    sequence->OnComplete(Note("complete")).OnKill(Note("killed"));
    clock.Frames(scene, 4);  // 0.2 of 0.4
    ASSERT_NEAR(value, 0.5f, 1e-4f);

    c.act(*sequence);
    EXPECT_NEAR(value, c.value, 1e-5f);
    EXPECT_EQ(log, c.log);
    EXPECT_FALSE(sequence->IsActive());

    clock.Frames(scene, 10);  // nothing more happens
    EXPECT_NEAR(value, c.value, 1e-5f);
    EXPECT_EQ(log, c.log);
    sequence->Complete();  // on an ended sequence: nothing
    sequence->Kill();
    EXPECT_EQ(log, c.log);
  }
}

TEST_F(SequenceTest, CompleteBeforeTheFirstUpdateReadsStartValuesThenJumps) {
  float value = 3.0f;
  auto sequence = Tweens::Sequence();
  auto tween = FloatTo(value, 1.0f, 0.5f);
  bool tweenCompleted = false;
  tween->OnComplete([&] { tweenCompleted = true; });
  sequence->Append(*tween);
  sequence->AppendCallback(Note("callback"));
  sequence->Complete(true);
  EXPECT_FLOAT_EQ(value, 1.0f);
  EXPECT_TRUE(tweenCompleted);
  EXPECT_EQ(tween->StartValue(), 3.0f);
  EXPECT_EQ(log, (std::vector<std::string>{"callback"}));
}

// A panel's hook may show the panel again, which completes "its" running sequence: the very one whose
// callback is running. That must neither recurse nor lose the new sequence.
TEST_F(SequenceTest, CompleteFromInsideItsOwnCallbackIsHarmless) {
  std::shared_ptr<Sequence> current;
  int hooks = 0;
  std::function<void()> start = [&] {
    if (current) current->Complete(true);
    current = Tweens::Sequence();
    current->AppendCallback([&] {
      ++hooks;
      if (hooks < 3) start();
    });
  };
  start();
  clock.Frames(scene, 5);
  EXPECT_EQ(hooks, 3);
  EXPECT_FALSE(current->IsActive());
}

TEST_F(SequenceTest, RestartLoopsReplayChildrenAndCallbacks) {
  float value = 0.0f;
  int steps = 0;
  auto sequence = Tweens::Sequence();
  sequence->AppendCallback(Note("start"));
  sequence->Append(*FloatTo(value, 1.0f, 0.2f));
  sequence->SetLoops(2, LoopType::Restart).OnStepComplete([&] { ++steps; }).OnComplete(Note("complete"));
  clock.Frames(scene, 6);  // 0.3: second loop, 0.1 in
  EXPECT_NEAR(value, 0.5f, 1e-4f);
  EXPECT_EQ(log, (std::vector<std::string>{"start", "start"}));
  clock.Frames(scene, 2);
  EXPECT_NEAR(value, 1.0f, 1e-6f);
  EXPECT_EQ(steps, 2);
  EXPECT_EQ(log.back(), "complete");
}

}  // namespace
