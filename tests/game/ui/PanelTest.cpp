#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scene.hpp"
#include "engine/core/TestClock.hpp"
#include "engine/ui/UIObjects.hpp"
#include "game/ui/Panel.hpp"

using namespace Engine;

namespace {

// Records its hooks and what the content looked like when each ran.
struct ProbePanel : Panel {
  std::vector<std::string> hooks;
  std::vector<std::string>* outside = nullptr;  // outlives the panel
  int hidesAfterShown = 0;
  void OnShow() override {
    Panel::OnShow();
    hooks.push_back("OnShow");
    if (outside) outside->push_back("OnShow");
  }
  void OnHide() override {
    Panel::OnHide();
    hooks.push_back("OnHide");
    if (outside) outside->push_back("OnHide");
    if (wasShown) ++hidesAfterShown;  // a subclass ignoring the first-frame hide
  }
};

struct PanelTest : ::testing::Test {
  Scene scene;
  TestClock clock{0.05f};
  CanvasGroup* group = nullptr;
  ProbePanel* panel = nullptr;

  void SetUp() override {
    Canvas& canvas = UI::CreateCanvas(scene);
    scene.Batch([&] {
      GameObject& root = scene.CreateObject("SomePanel", &canvas.transform());
      root.AddComponent<RectTransform>();
      RectTransform& content = UI::CreateElement(scene, "Content", root.transform());
      group = content.gameObject().AddComponent<CanvasGroup>();
      panel = root.AddComponent<ProbePanel>();
      panel->content = group;
    });
    clock.Frames(scene, 1);  // the first frame hides it
  }
  GameObject& Content() { return group->gameObject(); }
  float Scale() { return Content().transform().localScale.x; }
};

TEST_F(PanelTest, StartsHiddenAndInactiveWithoutHavingBeenShown) {
  EXPECT_FALSE(Content().ActiveSelf());
  EXPECT_FALSE(group->blocksRaycasts);
  EXPECT_FALSE(panel->WasShown());
  EXPECT_EQ(panel->hooks, (std::vector<std::string>{"OnHide"}));
  EXPECT_EQ(panel->hidesAfterShown, 0);
}

TEST_F(PanelTest, ShowWithoutAnimationCompletesAtTheNextTweenStep) {
  panel->Show(false);
  EXPECT_TRUE(Content().ActiveSelf());
  EXPECT_EQ(group->alpha, 0.0f);
  EXPECT_EQ(Scale(), 0.0f);
  EXPECT_FALSE(group->blocksRaycasts);
  EXPECT_EQ(panel->hooks.size(), 1u);  // OnShow not inside Show

  clock.Frames(scene, 1);
  EXPECT_EQ(group->alpha, 1.0f);
  EXPECT_EQ(Scale(), 1.0f);
  EXPECT_TRUE(group->blocksRaycasts);
  EXPECT_EQ(panel->hooks.back(), "OnShow");
  EXPECT_TRUE(panel->WasShown());
}

TEST_F(PanelTest, AnimatedShowFadesAndOvershootsThenTakesTouches) {
  panel->Show(true);
  float peak = 0.0f;
  for (int i = 0; i < 4; ++i) {  // 0.20 s of 0.25
    clock.Frames(scene, 1);
    peak = std::max(peak, Scale());
    EXPECT_FALSE(group->blocksRaycasts);
    EXPECT_GT(group->alpha, 0.0f);
    EXPECT_LT(group->alpha, 1.0f);
  }
  EXPECT_GT(peak, 1.0f);  // OutBack with overshoot 1
  EXPECT_EQ(panel->hooks.size(), 1u);
  clock.Frames(scene, 1);
  EXPECT_EQ(panel->hooks.back(), "OnShow");
  EXPECT_TRUE(group->blocksRaycasts);
  EXPECT_FLOAT_EQ(group->alpha, 1.0f);
  EXPECT_FLOAT_EQ(Scale(), 1.0f);
}

TEST_F(PanelTest, HideDuringARunningShowRunsBothHooksAndEndsWithoutTouches) {
  panel->Show(true);
  clock.Frames(scene, 2);
  panel->Hide(true);
  // The show was completed first: OnShow ran (touches on), then Hide took touches away again.
  EXPECT_EQ(panel->hooks, (std::vector<std::string>{"OnHide", "OnShow"}));
  EXPECT_FALSE(group->blocksRaycasts);
  EXPECT_TRUE(Content().ActiveSelf());

  clock.Frames(scene, 4);  // 0.20 s: still hiding, still active
  EXPECT_TRUE(Content().ActiveSelf());
  EXPECT_FALSE(group->blocksRaycasts);
  clock.Frames(scene, 1);
  EXPECT_EQ(panel->hooks, (std::vector<std::string>{"OnHide", "OnShow", "OnHide"}));
  EXPECT_FALSE(Content().ActiveSelf());
  EXPECT_FALSE(group->blocksRaycasts);
  EXPECT_NEAR(group->alpha, 0.0f, 1e-6f);
  EXPECT_NEAR(Scale(), 0.0f, 1e-6f);
  EXPECT_TRUE(panel->WasShown());  // Hide never clears it
  EXPECT_EQ(panel->hidesAfterShown, 1);
}

TEST_F(PanelTest, ShowDuringARunningHideRunsOnHideFirstAndStaysActive) {
  panel->Show(false);
  clock.Frames(scene, 1);
  panel->Hide(true);
  clock.Frames(scene, 2);
  panel->Show(true);  // OnHide runs now (content deactivated), then Show activates it again
  EXPECT_EQ(panel->hooks.back(), "OnHide");
  EXPECT_TRUE(Content().ActiveSelf());
  clock.Frames(scene, 5);
  EXPECT_EQ(panel->hooks.back(), "OnShow");
  EXPECT_TRUE(Content().ActiveSelf());
  EXPECT_TRUE(group->blocksRaycasts);
}

TEST_F(PanelTest, WithoutFadeOrScaleOnlyActivationChanges) {
  panel->useFadeAnimation = false;
  panel->useScaleAnimation = false;
  panel->Show(true);
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(group->alpha, 1.0f);
    EXPECT_EQ(Scale(), 1.0f);
    clock.Frames(scene, 1);
  }
  EXPECT_TRUE(group->blocksRaycasts);
  panel->Hide(true);
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(group->alpha, 1.0f);
    EXPECT_EQ(Scale(), 1.0f);
    clock.Frames(scene, 1);
  }
  EXPECT_FALSE(Content().ActiveSelf());
}

TEST_F(PanelTest, DestroyedWhileAnimatingRunsNoHook) {
  std::vector<std::string> outside;
  panel->outside = &outside;
  panel->Show(true);
  clock.Frames(scene, 2);
  std::shared_ptr<Sequence> running = panel->AnimationSequence();
  scene.Destroy(panel->gameObject());
  clock.Frames(scene, 10);  // the sequence must not call into the freed panel
  EXPECT_TRUE(outside.empty());
  EXPECT_FALSE(running->IsActive());
  running->Complete(true);  // nor when someone completes it late
  EXPECT_TRUE(outside.empty());
}

}  // namespace
