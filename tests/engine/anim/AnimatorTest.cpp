#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/TestClock.hpp"
#include "engine/core/Time.hpp"

using namespace Engine;

namespace {

// A clip that records when its events fire and poses the object's x at the clip time.
AnimationClipPtr Clip(std::string name, float duration, bool loop, std::vector<float> eventTimes,
                      std::vector<std::string>* log) {
  auto clip = std::make_shared<AnimationClip>();
  clip->name = name;
  clip->duration = duration;
  clip->loop = loop;
  clip->sample = [](GameObject& go, float t) {
    const Vector3 p = go.transform().LocalPosition();
    go.transform().SetLocalPosition(Vector3(t, p.y, p.z));
  };
  for (float at : eventTimes)
    clip->events.push_back(
        {at, [log, name, at](GameObject&) { log->push_back(name + "@" + std::to_string(at).substr(0, 4)); }});
  return clip;
}

struct AnimatorTest : ::testing::Test {
  Scene scene;
  TestClock clock{0.1f};
  std::vector<std::string> log;
  GameObject& go = scene.CreateObject("cloud");
  Animator* animator = nullptr;

  void Use(std::shared_ptr<AnimatorController> controller) {
    animator = go.AddComponent<Animator>();
    animator->controller = std::move(controller);
  }
};

// The cloud's pattern: an integer chooses between showing and hiding, from whatever state plays.
TEST_F(AnimatorTest, IntegerParameterSwitchesStateOnce) {
  auto c = std::make_shared<AnimatorController>();
  c->states = {{"Idle", nullptr},
               {"Show", Clip("show", 0.3f, false, {0.0f, 0.3f}, &log)},
               {"Hide", Clip("hide", 0.3f, false, {0.0f}, &log)}};
  c->transitions = {{"", "Show", {{"id", ConditionMode::Equals, 1}}, {}},
                    {"", "Hide", {{"id", ConditionMode::Equals, 2}}, {}}};
  Use(c);

  clock.Frames(scene, 2);
  EXPECT_EQ(animator->CurrentState(), "Idle");
  animator->SetInteger("id", 1);
  clock.Frames(scene, 1);
  EXPECT_EQ(animator->CurrentState(), "Show");
  clock.Frames(scene, 10);  // the condition still holds, but the state is not restarted
  EXPECT_EQ(animator->CurrentState(), "Show");
  EXPECT_EQ(log, (std::vector<std::string>{"show@0.00", "show@0.30"}));
  EXPECT_FLOAT_EQ(go.transform().LocalPosition().x, 0.3f);  // the last pose holds

  animator->SetInteger("id", 2);
  clock.Frames(scene, 1);
  EXPECT_EQ(animator->CurrentState(), "Hide");
  EXPECT_EQ(animator->GetInteger("id"), 2);
  EXPECT_EQ(log.back(), "hide@0.00");
}

TEST_F(AnimatorTest, TriggerIsConsumedByTheTransitionItFires) {
  auto c = std::make_shared<AnimatorController>();
  c->states = {{"Hidden", nullptr}, {"Shown", Clip("shown", 0.2f, false, {0.0f}, &log)}};
  c->transitions = {{"Hidden", "Shown", {{"show", ConditionMode::Trigger}}, {}},
                    {"Shown", "Hidden", {{"hide", ConditionMode::Trigger}}, {}}};
  Use(c);

  animator->SetTrigger("show");
  clock.Frames(scene, 1);
  EXPECT_EQ(animator->CurrentState(), "Shown");
  EXPECT_FALSE(animator->IsTriggerSet("show"));
  clock.Frames(scene, 5);
  EXPECT_EQ(log, (std::vector<std::string>{"shown@0.00"}));

  // A trigger no transition can use yet waits, until it is reset.
  animator->SetTrigger("show");
  clock.Frames(scene, 2);
  EXPECT_TRUE(animator->IsTriggerSet("show"));
  animator->ResetTrigger("show");
  animator->SetTrigger("hide");
  clock.Frames(scene, 3);
  EXPECT_EQ(animator->CurrentState(), "Hidden");
  EXPECT_EQ(log.size(), 1u);
}

TEST_F(AnimatorTest, ClipEventsFireOncePerPassAtTheirMoment) {
  auto c = std::make_shared<AnimatorController>();
  c->states = {{"Spin", Clip("spin", 1.0f, true, {0.0f, 0.5f}, &log)}};
  Use(c);
  std::vector<double> firedAt;
  auto clip = std::make_shared<AnimationClip>(*c->states[0].clip);
  clip->events.push_back({0.5f, [&](GameObject&) { firedAt.push_back(Time::SinceStart()); }});
  c->states[0].clip = clip;

  clock.Frames(scene, 29);  // 2.9 s: three passes begun
  ASSERT_EQ(firedAt.size(), 3u);
  EXPECT_NEAR(firedAt[0], 0.5, 1e-4);
  EXPECT_NEAR(firedAt[1], 1.5, 1e-4);
  EXPECT_NEAR(firedAt[2], 2.5, 1e-4);
  EXPECT_EQ(std::count(log.begin(), log.end(), "spin@0.00"), 3);  // the start moment too, once per pass
  EXPECT_NEAR(animator->NormalizedTime(), 2.9f, 1e-3f);

  animator->Step(1.8f);  // one long step from 0.9 into the next pass but one: both moments of 0.5 fire
  EXPECT_EQ(firedAt.size(), 5u);
  EXPECT_EQ(std::count(log.begin(), log.end(), "spin@0.00"), 5);
  EXPECT_NEAR(go.transform().LocalPosition().x, 0.7f, 1e-4f);
}

TEST_F(AnimatorTest, ExitTimeMovesOnAfterTheClipAndAnEventMayCallTheGame) {
  auto c = std::make_shared<AnimatorController>();
  auto appear = Clip("appear", 0.4f, false, {}, &log);
  int appeared = 0;
  auto withCall = std::make_shared<AnimationClip>(*appear);
  withCall->events.push_back({0.4f, [&](GameObject& target) {
                                ++appeared;
                                EXPECT_EQ(&target, &go);
                              }});
  c->states = {{"Appear", withCall}, {"Idle", Clip("idle", 1.0f, true, {}, &log)}};
  c->transitions = {{"Appear", "Idle", {}, 1.0f}};
  Use(c);
  clock.Frames(scene, 4);
  EXPECT_EQ(animator->CurrentState(), "Appear");
  EXPECT_EQ(appeared, 1);
  clock.Frames(scene, 1);
  EXPECT_EQ(animator->CurrentState(), "Idle");
  clock.Frames(scene, 20);
  EXPECT_EQ(appeared, 1);
}

TEST_F(AnimatorTest, EventThatChangesTheStateStopsTheOldClipsRemainingEvents) {
  auto c = std::make_shared<AnimatorController>();
  auto first = std::make_shared<AnimationClip>();
  first->duration = 1.0f;
  first->events = {{0.1f, [&](GameObject&) { animator->Play("Second"); }},
                   {0.2f, [&](GameObject&) { log.push_back("late"); }}};
  c->states = {{"First", first}, {"Second", Clip("second", 1.0f, false, {0.0f}, &log)}};
  Use(c);
  animator->Step(0.5f);  // passes both moments of First in one step
  EXPECT_EQ(animator->CurrentState(), "Second");
  EXPECT_TRUE(log.empty());
  animator->Step(0.1f);
  EXPECT_EQ(log, (std::vector<std::string>{"second@0.00"}));
}

// A step that changes state plays the state it entered, and each condition reads its own parameter:
// the transitions below test two integers, one transition both; every case starts in Rest and takes
// one step of 0.1 s.
TEST_F(AnimatorTest, AStepPlaysTheStateItEntersAndEachConditionReadsItsOwnParameter) {
  std::vector<std::pair<std::string, float>> samples;  // (clip, time) as sampled
  auto posing = [&](const char* name, float duration) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = name;
    clip->duration = duration;
    clip->sample = [&samples, name](GameObject&, float t) { samples.emplace_back(name, t); };
    return clip;
  };
  auto c = std::make_shared<AnimatorController>();
  c->states = {{"Rest", posing("rest", 1.0f)}, {"Both", posing("both", 1.0f)}, {"OnlyQ", posing("onlyQ", 1.0f)},
               {"OnlyP", posing("onlyP", 0.5f), 2.0f}};
  c->transitions = {{"", "Both", {{"p", ConditionMode::Equals, 1}, {"q", ConditionMode::Equals, 2}}, {}},
                    {"", "OnlyQ", {{"q", ConditionMode::Equals, 1}}, {}},
                    {"Rest", "OnlyP", {{"p", ConditionMode::Greater, 1}, {"q", ConditionMode::Less, 0}}, {}}};
  c->integers = {{"q", 5}};
  const struct {
    int p, q;
    const char* state;  // entered in the step
    const char* clip;   // and sampled there, at 0.1 s of its own time
    float time;
  } cases[] = {
      {1, 2, "Both", "both", 0.1f},
      {2, 1, "OnlyQ", "onlyQ", 0.1f},   // p, tested first, holds 2: q must still read 1
      {1, 1, "OnlyQ", "onlyQ", 0.1f},   // Both fails on q
      {2, -1, "OnlyP", "onlyP", 0.2f},  // a from-state transition; the state plays at twice the speed
      {0, 5, "Rest", "rest", 0.1f},     // nothing holds
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(std::to_string(test.p) + ", " + std::to_string(test.q));
    GameObject& object = scene.CreateObject("animated");
    auto* a = object.AddComponent<Animator>();
    a->controller = c;
    a->Play("Rest");
    a->SetInteger("p", test.p);
    a->SetInteger("q", test.q);
    samples.clear();
    a->Step(0.1f);
    EXPECT_EQ(a->CurrentState(), test.state);
    ASSERT_EQ(samples.size(), 1u);
    EXPECT_EQ(samples[0].first, test.clip);
    EXPECT_FLOAT_EQ(samples[0].second, test.time);
    scene.Destroy(object);
  }
}

}  // namespace
