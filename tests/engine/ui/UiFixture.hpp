#pragma once
#include <gtest/gtest.h>

#include "engine/core/Scene.hpp"
#include "engine/core/TestClock.hpp"
#include "engine/input/Input.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/input/PointerScript.hpp"
#include "engine/render/Screen.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/UIEventSystem.hpp"
#include "engine/ui/UIObjects.hpp"

namespace Engine::Testing {

// A headless scene with input, the UI event system and one canvas on a 1080 × 1920 screen.
class UiFixture : public ::testing::Test {
 protected:
  UiFixture() {
    Screen::Reset();
    scene.AddSystem<InputSystem>();
    events = &scene.AddSystem<UIEventSystem>(scene);
    canvas = &UI::CreateCanvas(scene);
  }
  ~UiFixture() override {
    Input::Reset();
    Screen::Reset();
  }

  // A pinned element of `size` whose centre sits `position` from the parent's centre.
  RectTransform& Element(const char* name, Transform& parent, Vector2 size, Vector2 position = Vector2(0.0f)) {
    RectTransform& rect = UI::CreateElement(scene, name, parent);
    rect.Pin(Vector2(0.5f), size, position);
    return rect;
  }
  RectTransform& Element(const char* name, Vector2 size, Vector2 position = Vector2(0.0f)) {
    return Element(name, canvas->transform(), size, position);
  }
  Image& ImageOn(RectTransform& rect) { return *rect.gameObject().AddComponent<Image>(); }
  // An element with an image and a button that counts its clicks.
  Button& ButtonAt(const char* name, Transform& parent, Vector2 size, Vector2 position, int& clicks) {
    RectTransform& rect = Element(name, parent, size, position);
    ImageOn(rect);
    Button* button = rect.gameObject().AddComponent<Button>();
    button->onClick.AddListener([&clicks] { ++clicks; });
    return *button;
  }

  Scene scene;
  TestClock clock{1.0f / 60.0f};
  UIEventSystem* events = nullptr;
  Canvas* canvas = nullptr;
  // The screen centre, where the canvas's centre lies.
  const Vector2 centre{540.0f, 960.0f};
};

}  // namespace Engine::Testing
