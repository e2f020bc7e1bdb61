// Where the hint cloud sits on screen: beside the dinosaur, clear of the table the foods play on, of
// the paths the foods fly, of the dinosaur's head and of the HUD.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "DinoFixture.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/Screen.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/gameplay/hint/HelpCloud.hpp"
#include "game/gameplay/spawner/ItemsSpawner.hpp"
#include "game/scene/TableScene.hpp"
#include "game/screens/level/LevelPanel.hpp"

namespace DinoTesting {
namespace {
using Engine::Rect;
using Engine::Vector2;
using Engine::Vector3;

class CloudPlacement : public DinoTest {
 protected:
  std::vector<Rect> CloudShapes() const {
    std::vector<Rect> out;
    for (Engine::Transform* child : dinoUi.cloud->transform().Children())
      if (child->gameObject().name.rfind("Puff", 0) == 0)
        out.push_back(child->gameObject().GetComponent<Engine::RectTransform>()->GetScreenRect());
    return out;
  }
  std::vector<Rect> Bubbles() const {
    std::vector<Rect> out;
    for (Engine::Transform* child : dinoUi.cloud->transform().Children())
      if (child->gameObject().name.rfind("Bubble", 0) == 0)
        out.push_back(child->gameObject().GetComponent<Engine::RectTransform>()->GetScreenRect());
    return out;
  }
  static Vector2 OnScreen(const Vector3& world) {
    const Vector3 s = Engine::Camera::Main()->WorldToScreenPoint(world);
    return {s.x, s.y};
  }
  static bool Inside(const Rect& r, Vector2 p, float margin = 0.0f) {
    return p.x > r.xMin() - margin && p.x < r.xMax() + margin && p.y > r.yMin() - margin && p.y < r.yMax() + margin;
  }
  // The cloud shown at its full size, as once it has appeared.
  void ShowCloudFully() {
    RequestPlay();
    Seconds(1.5f);
    dinoUi.cloud->transform().localScale = Vector3(1.0f);
  }
};

bool Overlap(const Rect& a, const Rect& b) {
  return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
}

// Items rest on the table, merged ones are kicked a little over a metre up from it, and the win item
// arcs from the merge to the dinosaur's mouth: none of it may pass behind the cloud.
TEST_F(CloudPlacement, TheCloudCoversNeitherTheTableNorWhatFliesOverIt) {
  ComposeGame(MakeLevel());
  Frames(1);
  ShowCloudFully();
  const std::vector<Rect> cloud = CloudShapes();
  ASSERT_GE(cloud.size(), 3u);
  namespace L = TableLayout;
  for (float x = -L::HalfWidth; x <= L::HalfWidth + 1e-3f; x += 0.2f)
    for (float z = L::TableNearZ; z <= L::TableFarZ + 1e-3f; z += 0.25f)
      for (float y : {0.0f, 0.6f, 1.5f})
        for (const Rect& puff : cloud)
          ASSERT_FALSE(Inside(puff, OnScreen({x, y, z}))) << "covers the table at " << x << ", " << y << ", " << z;
  // The win item's flight from anywhere across the table into the mouth.
  for (float fromX : {-1.45f, 0.0f, 1.45f})
    for (float fromZ : {4.0f, 6.0f, 8.2f}) {
      const Vector3 from(fromX, 0.5f, fromZ), to = ItemsSpawner::WinTarget;
      for (float t = 0.0f; t <= 1.0f; t += 0.05f) {
        const Vector3 p = from + (to - from) * t + Vector3(0.0f, 2.5f * 4.0f * t * (1.0f - t), 0.0f);
        for (const Rect& puff : cloud) ASSERT_FALSE(Inside(puff, OnScreen(p))) << "over the win item's path, t " << t;
      }
    }
  // Whole on screen.
  for (const Rect& puff : cloud) {
    EXPECT_GE(puff.xMin(), 0.0f);
    EXPECT_LE(puff.xMax(), static_cast<float>(Engine::Screen::Width()));
  }
}

TEST_F(CloudPlacement, TheThoughtBubblesLeadTowardsTheHeadWithoutTouchingIt) {
  ComposeGame(MakeLevel());
  Frames(1);
  ShowCloudFully();
  Engine::GameObject* head = scene->Find("Head");
  ASSERT_NE(head, nullptr);
  Engine::Bounds bounds = head->GetComponent<Engine::MeshRenderer>()->WorldBounds();
  for (Engine::MeshRenderer* part : head->GetComponentsInChildren<Engine::MeshRenderer>()) {
    bounds.Encapsulate(part->WorldBounds().Min());
    bounds.Encapsulate(part->WorldBounds().Max());
  }
  // The head's outline on screen, from the corners of its box.
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  for (int i = 0; i < 8; ++i) {
    const Vector3 c((i & 1) ? bounds.Max().x : bounds.Min().x, (i & 2) ? bounds.Max().y : bounds.Min().y,
                    (i & 4) ? bounds.Max().z : bounds.Min().z);
    const Vector2 p = OnScreen(c);
    x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
  }
  const Rect outline{x0, y0, x1 - x0, y1 - y0};
  const std::vector<Rect> bubbles = Bubbles();
  ASSERT_EQ(bubbles.size(), 2u);
  for (const Rect& b : bubbles) {
    EXPECT_FALSE(Overlap(b, outline)) << "a bubble touches the head";
    EXPECT_GT(b.xMin(), x1) << "the bubbles sit to the right of the head";
  }
  // The smaller bubble is the one nearer the head.
  const Rect& near = bubbles[0].width < bubbles[1].width ? bubbles[0] : bubbles[1];
  const Rect& far = bubbles[0].width < bubbles[1].width ? bubbles[1] : bubbles[0];
  EXPECT_LT(near.Center().x, far.Center().x);
}

// The HUD's labels (level, score, counters) stay readable above the cloud.
TEST_F(CloudPlacement, TheCloudLeavesTheHudLabelsFree) {
  ComposeGame(MakeLevel([](CustomLevel& l) {
    l.numberOfShots = 9;
    l.numberItemsToWin = 3;
  }));
  Frames(1);
  ShowCloudFully();
  ASSERT_NE(ui.level, nullptr);
  for (Engine::Text* label : ui.level->gameObject().GetComponentsInChildren<Engine::Text>()) {
    if (!label->gameObject().ActiveInHierarchy()) continue;
    const Rect r = label->rectTransform()->GetScreenRect();
    for (const Rect& puff : CloudShapes()) EXPECT_FALSE(Overlap(r, puff)) << label->gameObject().name;
  }
}

}  // namespace
}  // namespace DinoTesting
