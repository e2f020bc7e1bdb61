#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "UiFixture.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Toggle.hpp"
#include "engine/ui/ToggleGroup.hpp"

namespace Engine::Testing {
namespace {

TEST_F(UiFixture, AClickNeedsPressAndReleaseOnTheSameInteractableButton) {
  int clicks = 0, otherClicks = 0;
  Button& button = ButtonAt("Button", canvas->transform(), {200, 100}, {0, 0}, clicks);
  ButtonAt("Other", canvas->transform(), {200, 100}, {0, 300}, otherClicks);
  const Vector2 onButton = centre, onOther = centre + Vector2(0, 300), onNothing = centre + Vector2(0, -500);

  Tap(scene, clock, onButton);
  EXPECT_EQ(clicks, 1);

  // Pressed here, released elsewhere (on nothing, or on another button): no click anywhere.
  Press(scene, clock, onButton);
  EXPECT_TRUE(button.IsPressed());
  DragTo(scene, clock, onNothing, 3);
  Release(scene, clock);
  Press(scene, clock, onButton);
  Release(scene, clock, onOther);
  Press(scene, clock, onOther);
  Release(scene, clock, onButton);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(otherClicks, 0);

  // Dragging away and coming back before the release still clicks.
  Press(scene, clock, onButton);
  DragTo(scene, clock, onNothing, 2);
  DragTo(scene, clock, onButton, 2);
  Release(scene, clock);
  EXPECT_EQ(clicks, 2);
  EXPECT_FALSE(button.IsPressed());
}

TEST_F(UiFixture, ButtonsThatCannotBeUsedTakeNoClicks) {
  int clicks = 0;
  RectTransform& panel = Element("Panel", {600, 600});
  CanvasGroup* group = panel.gameObject().AddComponent<CanvasGroup>();
  Button& button = ButtonAt("Button", panel.transform(), {200, 100}, {0, 0}, clicks);

  struct Case {
    const char* what;
    std::function<void(bool)> set;  // true: the button cannot be used
  };
  const Case cases[] = {
      {"not interactable", [&](bool off) { button.interactable = !off; }},
      {"disabled component", [&](bool off) { button.SetEnabled(!off); }},
      {"group not interactable", [&](bool off) { group->interactable = !off; }},
      {"group not touchable", [&](bool off) { group->blocksRaycasts = !off; }},
      {"inactive panel", [&](bool off) { panel.gameObject().SetActive(!off); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.set(true);
    Tap(scene, clock, centre);
    EXPECT_EQ(clicks, 0);
    // Becoming unusable between press and release also cancels the click.
    c.set(false);
    Press(scene, clock, centre);
    c.set(true);
    Release(scene, clock, centre);
    EXPECT_EQ(clicks, 0);
    c.set(false);
    Tap(scene, clock, centre);
    EXPECT_EQ(clicks, 1);
    clicks = 0;
  }
}

TEST_F(UiFixture, APressOnAGraphicAboveAButtonDoesNotReachIt) {
  int clicks = 0;
  ButtonAt("Button", canvas->transform(), {200, 100}, {0, 0}, clicks);
  Image& cover = ImageOn(Element("Cover", {400, 400}));
  Tap(scene, clock, centre);
  EXPECT_EQ(clicks, 0);
  cover.raycastTarget = false;  // decoration that lets touches through
  Tap(scene, clock, centre);
  EXPECT_EQ(clicks, 1);

  // A graphic inside the button (its label) belongs to the button.
  Button* button = scene.Find("Button")->GetComponent<Button>();
  Image& icon = ImageOn(Element("Icon", button->transform(), {50, 50}));
  ASSERT_EQ(events->RaycastTop(centre), &icon);
  Tap(scene, clock, centre);
  EXPECT_EQ(clicks, 2);
}

TEST_F(UiFixture, ClickListenersCanRemoveThemselvesAndDieWithTheirComponent) {
  int clicks = 0;
  Button& button = ButtonAt("Button", canvas->transform(), {200, 100}, {0, 0}, clicks);
  int once = 0;
  UIEvent<>::ListenerId id = 0;
  id = button.onClick.AddListener([&] {
    ++once;
    button.onClick.RemoveListener(id);
  });
  struct Listener : Component {
    int heard = 0;
    void OnClicked() { ++heard; }
  };
  Listener* listener = scene.CreateObject("Listener").AddComponent<Listener>();
  button.onClick.AddListener(listener, &Listener::OnClicked);
  button.Click();
  button.Click();
  EXPECT_EQ(once, 1);
  EXPECT_EQ(listener->heard, 2);
  EXPECT_EQ(clicks, 2);

  button.onClick.RemoveListener(listener, &Listener::OnClicked);
  button.Click();
  EXPECT_EQ(listener->heard, 2);
  button.onClick.AddListener(listener, &Listener::OnClicked);
  scene.Destroy(listener->gameObject());  // freed at once outside a frame
  button.Click();                         // must not call into the freed component
  EXPECT_EQ(clicks, 4);
}

TEST_F(UiFixture, ToggleNotifiesOnlyWhenItsStateChanges) {
  RectTransform& rect = Element("Toggle", {100, 100});
  ImageOn(rect);
  Image& check = ImageOn(Element("Check", rect.transform(), {60, 60}));
  check.raycastTarget = false;
  Toggle* toggle = rect.gameObject().AddComponent<Toggle>();
  toggle->graphic = &check;
  std::vector<bool> heard;
  toggle->onValueChanged.AddListener([&](bool on) { heard.push_back(on); });

  toggle->SetIsOn(false);  // already off
  toggle->SetIsOn(true);
  toggle->SetIsOn(true);
  EXPECT_TRUE(check.Enabled());
  toggle->SetIsOnWithoutNotify(false);
  EXPECT_FALSE(check.Enabled());
  Tap(scene, clock, centre);
  Tap(scene, clock, centre);
  EXPECT_EQ(heard, (std::vector<bool>{true, true, false}));
  EXPECT_FALSE(toggle->IsOn());
}

// Tabs: three toggles in a group, side by side; every change each one hears, as "index:state".
TEST_F(UiFixture, AGroupKeepsExactlyOneToggleOnAndEachHearsItsOwnChange) {
  ToggleGroup* group = Element("Tabs", {900, 100}).gameObject().AddComponent<ToggleGroup>();
  std::vector<Toggle*> tabs;
  std::vector<std::string> heard;
  for (int i = 0; i < 3; ++i) {
    RectTransform& rect = Element("Tab", {280, 100}, {300.0f * static_cast<float>(i - 1), 0});
    ImageOn(rect);
    Toggle* t = rect.gameObject().AddComponent<Toggle>();
    t->SetGroup(group);
    t->onValueChanged.AddListener([&heard, i](bool on) { heard.push_back(std::to_string(i) + (on ? ":on" : ":off")); });
    tabs.push_back(t);
  }
  const auto at = [&](int i) { return centre + Vector2(300.0f * static_cast<float>(i - 1), 0); };

  tabs[0]->SetIsOn(true);
  Tap(scene, clock, at(2));
  EXPECT_EQ(heard, (std::vector<std::string>{"0:on", "2:on", "0:off"}));
  heard.clear();
  Tap(scene, clock, at(2));  // the tab that is on stays on
  tabs[2]->SetIsOn(false);
  EXPECT_TRUE(heard.empty());
  EXPECT_EQ(group->ActiveToggles(), std::vector<Toggle*>{tabs[2]});

  // A member joining while on takes over; one leaving is no longer switched off by the others.
  tabs[1]->SetGroup(nullptr);
  tabs[1]->SetIsOn(true);
  EXPECT_TRUE(tabs[2]->IsOn());
  tabs[1]->SetGroup(group);
  EXPECT_FALSE(tabs[2]->IsOn());
  EXPECT_EQ(group->ActiveToggles(), std::vector<Toggle*>{tabs[1]});

  group->allowSwitchOff = true;
  tabs[1]->SetIsOn(false);
  EXPECT_FALSE(group->AnyTogglesOn());

  // A destroyed group leaves its toggles free, and a destroyed toggle leaves its group.
  scene.Destroy(tabs[0]->gameObject());
  EXPECT_EQ(group->ActiveToggles().size(), 0u);
  scene.Destroy(group->gameObject());
  EXPECT_EQ(tabs[2]->Group(), nullptr);
  tabs[2]->SetIsOn(true);
  tabs[1]->SetIsOn(true);
  EXPECT_TRUE(tabs[2]->IsOn() && tabs[1]->IsOn());
}

TEST_F(UiFixture, SliderClampsItsValueAndNotifiesOnlyRealChanges) {
  RectTransform& rect = Element("Slider", {1000, 40});
  ImageOn(rect);
  RectTransform& fill = Element("Fill", rect.transform(), {0, 0});
  Slider* slider = rect.gameObject().AddComponent<Slider>();
  slider->fillRect = &fill;
  slider->SetRange(1, 50);
  std::vector<float> heard;
  slider->onValueChanged.AddListener([&](float v) { heard.push_back(v); });

  struct Step {
    float set;
    float value;
    bool notified;
  };
  const Step steps[] = {
      {10, 10, true},       {10, 10, false},  // same value
      {80, 50, true},       {90, 50, false},  // above the range: clamped, no change the second time
      {-5, 1, true},        {NAN, 1, false},  // below; NaN refused
      {25.5f, 25.5f, true},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.set);
    heard.clear();
    slider->SetValue(s.set);
    EXPECT_FLOAT_EQ(slider->Value(), s.value);
    EXPECT_EQ(heard.size(), s.notified ? 1u : 0u);
    if (s.notified && !heard.empty()) {
      EXPECT_FLOAT_EQ(heard.back(), s.value);
    }
  }

  heard.clear();
  slider->SetWholeNumbers(true);  // 25.5 rounds to 26: a real change
  EXPECT_EQ(heard, (std::vector<float>{26}));
  slider->SetValue(26.4f);
  slider->SetMaxValue(20);  // the range shrinks below the value
  EXPECT_EQ(heard, (std::vector<float>{26, 20}));
  EXPECT_FLOAT_EQ(fill.AnchorMax().x, 1.0f);
  slider->SetValueWithoutNotify(1);
  EXPECT_EQ(heard.size(), 2u);
  EXPECT_FLOAT_EQ(fill.AnchorMax().x, 0.0f);
}

TEST_F(UiFixture, SliderFollowsThePointerAlongItsRectangle) {
  RectTransform& rect = Element("Slider", {1000, 40});  // x 40 .. 1040 on screen
  ImageOn(rect);
  RectTransform& fill = Element("Fill", rect.transform(), {0, 0});
  Slider* slider = rect.gameObject().AddComponent<Slider>();
  slider->fillRect = &fill;
  slider->SetRange(0, 100);
  slider->SetWholeNumbers(true);
  std::vector<float> heard;
  slider->onValueChanged.AddListener([&](float v) { heard.push_back(v); });

  Press(scene, clock, {290, 960});  // a quarter in
  EXPECT_FLOAT_EQ(slider->Value(), 25);
  DragTo(scene, clock, {1500, 1200}, 2);  // beyond the end: clamped, the drag goes on off the slider
  EXPECT_FLOAT_EQ(slider->Value(), 100);
  Release(scene, clock);
  EXPECT_EQ(heard.back(), 100);
  EXPECT_FLOAT_EQ(fill.AnchorMax().x, 1.0f);
  EXPECT_FLOAT_EQ(fill.GetScreenRect().width, 1000.0f);

  slider->interactable = false;
  Press(scene, clock, {40, 960});
  Release(scene, clock);
  EXPECT_FLOAT_EQ(slider->Value(), 100);
}

}  // namespace
}  // namespace Engine::Testing
