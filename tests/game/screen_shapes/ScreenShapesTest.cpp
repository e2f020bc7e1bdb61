// The whole game on the screen shapes it is fitted to: on the home panel and in a level, the texts,
// buttons and HUD counters, the hint cloud and the dinosaur's screen box do not overlap, and all of
// them stay on screen (inside the safe area, with a notch).
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/TestClock.hpp"
#include "engine/platform/Platform.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/Screen.hpp"
#include "engine/resources/Resources.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/framework/save/GameState.hpp"
#include "game/gameplay/dino/DinoSpawner.hpp"
#include "game/gameplay/hint/HelpCloud.hpp"
#include "game/scene/GameScene.hpp"
#include "game/scene/camera/CameraComposition.hpp"
#include "game/screens/home/HomePanel.hpp"
#include "game/screens/level/LevelPanel.hpp"
#include "game/services/keys/KeyManager.hpp"
#include "tests/support/SceneTestGlobals.hpp"

namespace {

struct Box {
  std::string name;
  Engine::Rect rect;
};

std::string Describe(const Engine::Rect& r) {
  std::ostringstream out;
  out << "[" << r.xMin() << ".." << r.xMax() << " x " << r.yMin() << ".." << r.yMax() << "]";
  return out.str();
}

bool Overlap(const Engine::Rect& a, const Engine::Rect& b) {
  return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
}

struct Shape {
  const char* name;
  int width, height;
  int notchTop = 0, notchBottom = 0;
};

class ScreenShapesTest : public ::testing::TestWithParam<Shape> {
 protected:
  void SetUp() override {
    TestSupport::ResetSceneTestGlobals();
    Engine::Resources::ClearRegistryForTests();
    KeyManager::ResetForTests();
    Engine::Platform::SetURLOpener([](const std::string&) { return true; });
    GameState::Default().Get<PolicyAcceptedSavable>()->SetValue(true);
    const Shape& shape = GetParam();
    Engine::Screen::SetSize(shape.width, shape.height);
    SetNotchSimulation(shape.notchTop, shape.notchBottom);
    scene = std::make_unique<Engine::Scene>();
    GameSceneOptions options;
    options.table.findClip = [](const std::string&) { return Engine::AudioClipPtr(); };
    options.ui.policy = PolicySettings{"https://example.org/privacy", "https://example.org/terms", "help@example.org"};
    ComposeGameScene(*scene, options);
  }
  void TearDown() override {
    scene.reset();
    SetNotchSimulation(0, 0);
    Engine::Platform::SetURLOpener(nullptr);
    KeyManager::ResetForTests();
    Engine::Resources::ClearRegistryForTests();
    TestSupport::RestoreSceneTestGlobals();
  }

  // A UI element's box on screen, when it is shown (active and not faded out): what a label's text
  // covers, or a button's or image's whole rectangle.
  static void AddShown(std::vector<Box>& boxes, const std::string& name, Engine::Transform* element) {
    if (!element || !element->gameObject().ActiveInHierarchy()) return;
    for (const Engine::Transform* t = element; t; t = t->Parent())
      if (const auto* group = t->gameObject().GetComponent<Engine::CanvasGroup>(); group && group->alpha < 0.5f) return;
    auto* rect = element->gameObject().GetComponent<Engine::RectTransform>();
    if (!rect) return;
    const Engine::Text* text = element->gameObject().GetComponentInChildren<Engine::Text>();
    if (element->gameObject().GetComponent<Engine::Image>() || !text) {
      boxes.push_back({name, rect->GetScreenRect()});
      return;
    }
    auto* textRect = text->gameObject().GetComponent<Engine::RectTransform>();
    const Engine::Rect onScreen = textRect->GetScreenRect();
    const float scale = onScreen.width / textRect->Size().x;
    const Engine::Vector2 block = text->Layout().size * scale, center = onScreen.Center();
    boxes.push_back({name, {center.x - block.x * 0.5f, center.y - block.y * 0.5f, block.x, block.y}});
  }

  // The screen box of everything the dinosaur draws.
  void AddDino(std::vector<Box>& boxes) const {
    const DinoSpawner* spawner = scene->FindObjectOfType<DinoSpawner>();
    ASSERT_TRUE(spawner && spawner->dino);
    const Engine::Camera* camera = Engine::Camera::Main(*scene);
    ASSERT_NE(camera, nullptr);
    float xMin = 1e9f, yMin = 1e9f, xMax = -1e9f, yMax = -1e9f;
    for (const Engine::MeshRenderer* renderer : spawner->dino->GetComponentsInChildren<Engine::MeshRenderer>()) {
      const Engine::Bounds bounds = renderer->WorldBounds();
      for (int corner = 0; corner < 8; ++corner) {
        const Engine::Vector3 point(corner & 1 ? bounds.Max().x : bounds.Min().x,
                                    corner & 2 ? bounds.Max().y : bounds.Min().y,
                                    corner & 4 ? bounds.Max().z : bounds.Min().z);
        const Engine::Vector3 screen = camera->WorldToScreenPoint(point);
        xMin = std::min(xMin, screen.x), xMax = std::max(xMax, screen.x);
        yMin = std::min(yMin, screen.y), yMax = std::max(yMax, screen.y);
      }
    }
    boxes.push_back({"dinosaur", {xMin, yMin, xMax - xMin, yMax - yMin}});
  }

  void AddCloud(std::vector<Box>& boxes) const {
    const HelpCloud* cloud = scene->FindObjectOfType<HelpCloud>();
    ASSERT_NE(cloud, nullptr);
    AddShown(boxes, "hint cloud", &cloud->transform());
  }

  static Engine::Transform* Child(Engine::Transform& root, const char* name) {
    if (root.gameObject().name == name) return &root;
    for (Engine::Transform* child : root.Children())
      if (Engine::Transform* found = Child(*child, name)) return found;
    return nullptr;
  }

  void ExpectApartAndOnScreen(const std::vector<Box>& boxes, const char* moment) const {
    const Engine::Rect safe = Engine::Screen::SafeArea();
    for (const Box& box : boxes) {
      // The dinosaur stands behind the table and may reach below its edge; the rest must be whole.
      const bool whole = box.name != "dinosaur";
      EXPECT_GE(box.rect.width, 1.0f) << moment << ": " << box.name << " is not shown";
      EXPECT_TRUE(box.rect.xMin() >= safe.xMin() - 0.5f && box.rect.xMax() <= safe.xMax() + 0.5f &&
                  box.rect.yMax() <= safe.yMax() + 0.5f && (!whole || box.rect.yMin() >= safe.yMin() - 0.5f))
          << moment << ": " << box.name << " " << Describe(box.rect) << " leaves the safe area " << Describe(safe);
    }
    for (std::size_t i = 0; i < boxes.size(); ++i)
      for (std::size_t j = i + 1; j < boxes.size(); ++j)
        EXPECT_FALSE(Overlap(boxes[i].rect, boxes[j].rect))
            << moment << ": " << boxes[i].name << " " << Describe(boxes[i].rect) << " overlaps " << boxes[j].name << " "
            << Describe(boxes[j].rect);
  }

  std::unique_ptr<Engine::Scene> scene;
  Engine::TestClock clock;
};

TEST_P(ScreenShapesTest, HomeAndLevelKeepTheirPiecesApartAndOnScreen) {
  clock.Seconds(*scene, 3.0f);
  HomePanel* home = scene->FindObjectOfType<HomePanel>();
  ASSERT_NE(home, nullptr);
  Engine::Transform& homeContent = home->content->transform();
  std::vector<Box> onHome;
  AddShown(onHome, "title", Child(homeContent, "Title"));
  AddShown(onHome, "home level number", Child(homeContent, "LevelNumber"));
  AddShown(onHome, "play button", &home->playButton->transform());
  AddCloud(onHome);
  AddDino(onHome);
  ASSERT_EQ(onHome.size(), 5u);
  ExpectApartAndOnScreen(onHome, "home");

  home->OnPlayButtonClicked();
  clock.Seconds(*scene, 2.0f);
  LevelPanel* level = scene->FindObjectOfType<LevelPanel>();
  ASSERT_NE(level, nullptr);
  Engine::Transform& hud = level->content->transform();
  std::vector<Box> inLevel;
  AddShown(inLevel, "back button", Child(hud, "BackButton"));
  AddShown(inLevel, "level number", Child(hud, "LevelNumber"));
  AddShown(inLevel, "score", Child(hud, "Score"));
  AddShown(inLevel, "shots", Child(hud, "Shots"));
  AddShown(inLevel, "items to win", Child(hud, "ItemsToWin"));
  AddCloud(inLevel);
  AddDino(inLevel);
  ASSERT_GE(inLevel.size(), 5u);
  ExpectApartAndOnScreen(inLevel, "level");
}

INSTANTIATE_TEST_SUITE_P(Shapes, ScreenShapesTest,
                         ::testing::Values(Shape{"phone_9x16", 1080, 1920}, Shape{"phone_9x19_5", 1080, 2340},
                                           Shape{"phone_9x19_5_notch", 1080, 2340, 130, 60},
                                           Shape{"tablet_3x4", 1536, 2048}, Shape{"tablet_4x5", 1600, 2000},
                                           Shape{"landscape_16x9", 1920, 1080}),
                         [](const ::testing::TestParamInfo<Shape>& info) { return std::string(info.param.name); });

}  // namespace
