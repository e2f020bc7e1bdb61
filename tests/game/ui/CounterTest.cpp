#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Scene.hpp"
#include "engine/core/TestClock.hpp"
#include "engine/ui/UIObjects.hpp"
#include "game/ui/Counter.hpp"
#include "game/ui/ProgressBar.hpp"

using namespace Engine;

namespace {

struct CounterTest : ::testing::Test {
  Scene scene;
  TestClock clock{0.05f};
  Canvas* canvas = &UI::CreateCanvas(scene);

  // A counter whose label (a child) starts with `format`.
  Counter& MakeCounter(const std::string& format = "{0}") {
    Counter* made = nullptr;
    scene.Batch([&] {
      RectTransform& root = UI::CreateElement(scene, "Counter", canvas->transform());
      RectTransform& label = UI::CreateElement(scene, "Label", root.transform());
      label.gameObject().AddComponent<Text>()->text = format;
      made = root.gameObject().AddComponent<Counter>();
    });
    return *made;
  }
  static std::string Shown(const Counter& c) { return c.Label()->text; }
  static float LabelScale(const Counter& c) { return c.Label()->transform().localScale.x; }
};

TEST_F(CounterTest, FormatReceivesTheNumberAndAMalformedOneShowsTheKey) {
  const struct {
    const char* format;
    const char* shown;
  } cases[] = {
      {"{0}", "7"},
      {"x{0}", "x7"},
      {"Coins: {0} left", "Coins: 7 left"},
      {"no number", "no number"},
      {"Coins: {0", "Coins: {0"},  // unbalanced brace
      {"{1}", "{1}"},              // no such argument
      {"{0:N0}", "{0:N0}"},        // a specifier this format does not know
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.format);
    Counter& counter = MakeCounter(c.format);
    EXPECT_NO_THROW(counter.Initialize(7));
    EXPECT_EQ(Shown(counter), c.shown);
  }
}

TEST_F(CounterTest, SetCountsWhileTheLabelPopsAndSettles) {
  Counter& counter = MakeCounter();
  clock.Frames(scene, 1);
  counter.Initialize(0);
  counter.Set(100);
  EXPECT_EQ(counter.CurrentValue(), 100);
  EXPECT_EQ(Shown(counter), "0");  // counting starts at the next tween step

  clock.Frames(scene, 3);  // 0.15 s: the pop has reached its peak
  EXPECT_NEAR(LabelScale(counter), 1.1f, 1e-5f);
  EXPECT_GT(counter.AnimatedValue(), 0);
  EXPECT_LT(counter.AnimatedValue(), 100);
  clock.Frames(scene, 7);  // 0.50 s: counted, still popped
  EXPECT_EQ(Shown(counter), "100");
  EXPECT_NEAR(LabelScale(counter), 1.1f, 1e-5f);
  clock.Frames(scene, 2);  // 0.60 s: shrinking back
  EXPECT_LT(LabelScale(counter), 1.1f);
  EXPECT_GT(LabelScale(counter), 1.0f);
  clock.Frames(scene, 1);  // 0.65 s
  EXPECT_NEAR(LabelScale(counter), 1.0f, 1e-5f);
  EXPECT_FALSE(counter.AnimationSequence()->IsActive());
}

// Two changes 0.2 s apart: a new Set kills the running count where it stands, Initialize completes it.
TEST_F(CounterTest, SecondChangeContinuesFromTheNumberShownOrCompletes) {
  Counter& counter = MakeCounter();
  clock.Frames(scene, 1);
  counter.Set(100);
  clock.Frames(scene, 4);  // 0.2 s of 0.5
  const int shownAtSecondSet = counter.AnimatedValue();
  ASSERT_GT(shownAtSecondSet, 0);
  ASSERT_LT(shownAtSecondSet, 100);

  counter.Set(200);
  EXPECT_EQ(counter.AnimatedValue(), shownAtSecondSet);  // not jumped to the first target
  clock.Frames(scene, 1);
  EXPECT_GE(counter.AnimatedValue(), shownAtSecondSet);
  EXPECT_LT(counter.AnimatedValue(), 100);  // counting from the shown number, not from 100
  clock.Frames(scene, 13);
  EXPECT_EQ(Shown(counter), "200");
  EXPECT_NEAR(LabelScale(counter), 1.0f, 1e-5f);

  counter.Set(300);
  clock.Frames(scene, 4);
  counter.Initialize(50);
  EXPECT_EQ(Shown(counter), "50");
  EXPECT_EQ(counter.CurrentValue(), 50);
  EXPECT_NEAR(LabelScale(counter), 1.0f, 1e-5f);  // the completed pop landed on 1
  clock.Frames(scene, 20);
  EXPECT_EQ(Shown(counter), "50");  // the completed count does not come back
}

TEST_F(CounterTest, InactiveCounterOrUnchangedValueJumpsWithoutAnimation) {
  Counter& counter = MakeCounter();
  clock.Frames(scene, 1);
  counter.gameObject().transform().Parent()->gameObject().SetActive(false);  // the canvas above
  counter.Set(42);
  EXPECT_EQ(Shown(counter), "42");
  EXPECT_EQ(counter.AnimatedValue(), 42);
  EXPECT_EQ(counter.AnimationSequence(), nullptr);

  counter.gameObject().transform().Parent()->gameObject().SetActive(true);
  counter.Set(60);
  clock.Frames(scene, 2);
  counter.Set(60);  // the value already targeted: completes the running animation at once
  EXPECT_EQ(Shown(counter), "60");
  EXPECT_FALSE(counter.AnimationSequence()->IsActive());
  EXPECT_NEAR(LabelScale(counter), 1.0f, 1e-5f);
}

TEST_F(CounterTest, ComboCountsFasterAndHideShrinksToNothing) {
  Counter& counter = MakeCounter();
  clock.Frames(scene, 1);
  counter.ShowCombo(8);
  clock.Frames(scene, 6);  // 0.30 s: counted; the 0.5 s pop still growing
  EXPECT_EQ(Shown(counter), "8");
  EXPECT_LT(LabelScale(counter), 1.1f);
  clock.Frames(scene, 4);  // 0.50 s
  EXPECT_NEAR(LabelScale(counter), 1.1f, 1e-5f);
  clock.Frames(scene, 3);  // 0.65 s
  EXPECT_NEAR(LabelScale(counter), 1.0f, 1e-5f);

  counter.Hide(0);
  clock.Frames(scene, 6);  // 0.30 s
  EXPECT_EQ(Shown(counter), "0");
  EXPECT_GT(LabelScale(counter), 0.0f);
  clock.Frames(scene, 4);
  EXPECT_NEAR(LabelScale(counter), 0.0f, 1e-6f);
  clock.Frames(scene, 10);
  EXPECT_NEAR(LabelScale(counter), 0.0f, 1e-6f);

  counter.Set(3);  // pops back through its second tween
  clock.Frames(scene, 13);
  EXPECT_NEAR(LabelScale(counter), 1.0f, 1e-5f);
  EXPECT_EQ(Shown(counter), "3");
}

struct ProbeBar : ProgressBar {
  int finished = 0;
  void OnAnimationFinished() override { ++finished; }
};

struct ProgressBarTest : CounterTest {
  ProbeBar* bar = nullptr;
  Counter* counter = nullptr;
  void SetUp() override {
    scene.Batch([&] {
      RectTransform& root = UI::CreateElement(scene, "Bar", canvas->transform());
      root.gameObject().AddComponent<Slider>()->SetRange(-10.0f, 10.0f);
      RectTransform& number = UI::CreateElement(scene, "Number", root.transform());
      RectTransform& label = UI::CreateElement(scene, "Label", number.transform());
      label.gameObject().AddComponent<Text>()->text = "{0}";
      counter = number.gameObject().AddComponent<Counter>();
      bar = root.gameObject().AddComponent<ProbeBar>();
    });
    clock.Frames(scene, 1);
  }
};

TEST_F(ProgressBarTest, CounterGetsTheValueTruncatedTowardZero) {
  const struct {
    float value;
    int shown;
  } cases[] = {{2.9f, 2}, {-0.5f, 0}, {-2.7f, -2}, {7.0f, 7}, {0.99f, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    bar->Initialize(c.value);
    EXPECT_EQ(counter->CurrentValue(), c.shown);
    EXPECT_EQ(Shown(*counter), std::to_string(c.shown));
    EXPECT_FLOAT_EQ(bar->GetSlider()->Value(), c.value);

    bar->Initialize(0.0f);
    bar->Set(c.value);
    EXPECT_EQ(counter->CurrentValue(), c.shown);
    clock.Frames(scene, 14);
    EXPECT_EQ(Shown(*counter), std::to_string(c.shown));
    EXPECT_FLOAT_EQ(bar->GetSlider()->Value(), c.value);
  }
  EXPECT_EQ(ProgressBar::CounterValue(std::nanf("")), 0);
  EXPECT_EQ(ProgressBar::CounterValue(1e20f), INT_MAX);
  EXPECT_EQ(ProgressBar::CounterValue(-1e20f), INT_MIN);
}

TEST_F(ProgressBarTest, AnimationFinishedAtOnceForTheSameValueElseWhenReached) {
  bar->Initialize(3.0f);
  EXPECT_EQ(bar->finished, 0);  // Initialize alone reports nothing
  bar->Set(3.0f);
  EXPECT_EQ(bar->finished, 1);

  bar->Set(5.0f);
  clock.Frames(scene, 9);  // 0.45 s of 0.5
  EXPECT_EQ(bar->finished, 1);
  EXPECT_GT(bar->AnimatedValue(), 3.0f);
  EXPECT_LT(bar->AnimatedValue(), 5.0f);
  EXPECT_FLOAT_EQ(bar->GetSlider()->Value(), bar->AnimatedValue());
  clock.Frames(scene, 1);
  EXPECT_EQ(bar->finished, 2);
  EXPECT_FLOAT_EQ(bar->GetSlider()->Value(), 5.0f);

  bar->gameObject().SetActive(false);
  bar->Set(8.0f);  // inactive: applied and reported at once
  EXPECT_EQ(bar->finished, 3);
  EXPECT_FLOAT_EQ(bar->GetSlider()->Value(), 8.0f);
  EXPECT_EQ(counter->CurrentValue(), 8);
}

TEST_F(ProgressBarTest, NewSetKillsTheRunningOneWithoutReportingIt) {
  bar->Set(6.0f);
  clock.Frames(scene, 4);
  const float stoodAt = bar->AnimatedValue();
  bar->Set(-4.0f);
  EXPECT_FLOAT_EQ(bar->AnimatedValue(), stoodAt);
  clock.Frames(scene, 10);
  EXPECT_EQ(bar->finished, 1);  // only the second one reached its value
  EXPECT_FLOAT_EQ(bar->GetSlider()->Value(), -4.0f);
  EXPECT_EQ(Shown(*counter), "-4");
}

}  // namespace
