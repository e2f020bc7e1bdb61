/*
 * Checks the UI animation components by stepping a scene through fixed frames and comparing both
 * the angle a component reports and the angle its transform really has. The shake and rotate cases
 * change the time scale to show that motion follows real time. The composite case checks that play
 * and stop reach animations on the same object and on an inactive child. The last case connects a
 * manager to a small animator state machine and records which states are entered.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/anim/Animator.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/TestClock.hpp"
#include "engine/core/Time.hpp"
#include "game/ui/AnimationManager.hpp"
#include "game/ui/UICompositeAnimation.hpp"
#include "game/ui/UIRotateAnimation.hpp"
#include "game/ui/UIShakeAnimation.hpp"

using namespace Engine;

namespace {

// Rotates the local x axis and reads its heading, so whole turns vanish: a rotation of 405° comes
// back as 45°.
float AngleAboutZ(const Transform& t) {
  const Vector3 right = t.Rotation() * Vector3(1, 0, 0);
  return std::atan2(right.y, right.x) * Math::Rad2Deg;
}

struct UIAnimationTest : ::testing::Test {
  Scene scene;
  // Each frame lasts 0.1 s, which the expected angles below rely on.
  TestClock clock{0.1f};
};

TEST_F(UIAnimationTest, ShakeTurnsBackExactlyAtEachLimitInRealTime) {
  GameObject& go = scene.CreateObject("bar");
  auto* shake = go.AddComponent<UIShakeAnimation>();
  shake->speed = 100.0f;
  shake->limit = 25.0f;
  shake->autoPlay = true;
  Time::SetTimeScale(0.0f);  // a paused game still shakes

  std::vector<float> angles;
  for (int i = 0; i < 10; ++i) {
    clock.Frames(scene, 1);
    angles.push_back(shake->CurrentRotation());
  }
  // 10° per frame: up to the limit (clamped there), back down through zero to the other limit.
  const std::vector<float> expected = {10, 20, 25, 15, 5, -5, -15, -25, -15, -5};
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(angles[i], expected[i], 1e-3f) << "frame " << i;
  EXPECT_NEAR(AngleAboutZ(go.transform()), -5.0f, 1e-3f);

  shake->Stop();
  // Stop levels the transform at once, with no frame in between, while the component's own angle
  // stays at -5.
  EXPECT_NEAR(AngleAboutZ(go.transform()), 0.0f, 1e-4f);
  clock.Frames(scene, 3);
  EXPECT_NEAR(shake->CurrentRotation(), -5.0f, 1e-3f);  // stopped: keeps its angle and direction
  shake->Play();
  clock.Frames(scene, 1);
  // Resuming adds 10° to the kept -5. A restart from zero would give 10, and a lost direction -15.
  EXPECT_NEAR(shake->CurrentRotation(), 5.0f, 1e-3f);
}

TEST_F(UIAnimationTest, ShakeWithoutSpeedNeverTurnsBack) {
  GameObject& go = scene.CreateObject("bar");
  auto* shake = go.AddComponent<UIShakeAnimation>();
  shake->autoPlay = true;
  clock.Frames(scene, 20);
  EXPECT_EQ(shake->CurrentRotation(), 0.0f);
  EXPECT_EQ(shake->Direction(), 1.0f);
}

TEST_F(UIAnimationTest, RotationGrowsWithRealTimeWithoutWrapping) {
  GameObject& go = scene.CreateObject("sun");
  auto* rotate = go.AddComponent<UIRotateAnimation>();
  rotate->speed = 90.0f;
  clock.Frames(scene, 5);  // not auto-played: still
  EXPECT_EQ(rotate->CurrentRotation(), 0.0f);
  rotate->Play();
  Time::SetTimeScale(0.25f);
  clock.Frames(scene, 45);  // 4.5 s real
  // 90° per second for 4.5 s gives 405; scaled time would give only 101.25.
  EXPECT_NEAR(rotate->CurrentRotation(), 405.0f, 1e-2f);
  EXPECT_NEAR(AngleAboutZ(go.transform()), 45.0f, 1e-2f);
}

TEST_F(UIAnimationTest, CompositeDrivesEveryAnimationBelowItIncludingInactiveOnes) {
  UICompositeAnimation* composite = nullptr;
  UIRotateAnimation* own = nullptr;
  UIShakeAnimation* hidden = nullptr;
  scene.Batch([&] {
    GameObject& root = scene.CreateObject("root");
    composite = root.AddComponent<UICompositeAnimation>();
    own = root.AddComponent<UIRotateAnimation>();
    GameObject& child = scene.CreateObject("child", &root.transform());
    child.SetActive(false);
    hidden = child.AddComponent<UIShakeAnimation>();
  });
  // The two are the rotation on the root and the shake on the child; the composite does not count
  // itself.
  ASSERT_EQ(composite->Animations().size(), 2u);
  composite->Play();
  EXPECT_TRUE(own->IsPlaying());
  EXPECT_TRUE(hidden->IsPlaying());
  EXPECT_FALSE(composite->IsPlaying());
  composite->Stop();
  EXPECT_FALSE(own->IsPlaying());
  EXPECT_FALSE(hidden->IsPlaying());
}

TEST_F(UIAnimationTest, AnimationManagerFiresEachTriggerOncePerChange) {
  std::vector<std::string> entered;
  auto marker = [&entered](const char* name) {
    auto clip = std::make_shared<AnimationClip>();
    clip->duration = 0.2f;
    // An event at time zero records the name as the clip starts, so a state entered twice would
    // appear twice.
    clip->events.push_back({0.0f, [&entered, name](GameObject&) { entered.push_back(name); }});
    return clip;
  };
  auto controller = std::make_shared<AnimatorController>();
  controller->states = {{"Hidden", nullptr}, {"Shown", marker("shown")}, {"Hiding", marker("hiding")}};
  // Both transitions leave the source state empty, so the triggers alone choose the target.
  controller->transitions = {{"", "Shown", {{"show", ConditionMode::Trigger}}, {}},
                             {"", "Hiding", {{"hide", ConditionMode::Trigger}}, {}}};
  GameObject& go = scene.CreateObject("group");
  auto* animator = go.AddComponent<Animator>();
  animator->controller = controller;
  auto* manager = go.AddComponent<AnimationManager>();
  manager->animator = animator;

  manager->Hide();  // before any show: nothing
  EXPECT_FALSE(animator->IsTriggerSet("hide"));
  // Two calls before any frame must still produce a single entry.
  manager->Show();
  manager->Show();
  clock.Frames(scene, 2);
  manager->Show();  // still shown: no second "show" waiting in the animator
  clock.Frames(scene, 2);
  manager->Hide();
  manager->Hide();
  clock.Frames(scene, 2);
  EXPECT_EQ(entered, (std::vector<std::string>{"shown", "hiding"}));
  EXPECT_FALSE(animator->IsTriggerSet("show"));
  // Both triggers must be used up by now, since one left set could start its state again later.
  EXPECT_FALSE(animator->IsTriggerSet("hide"));
  EXPECT_TRUE(manager->IsHidden());
}

}  // namespace
