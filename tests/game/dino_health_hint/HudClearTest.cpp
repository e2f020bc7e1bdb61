// The score over the table stays readable through the win's confetti, and gives way to a food that
// flies behind it.
#include <gtest/gtest.h>

#include <string>

#include "DinoFixture.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/Screen.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/gameplay/controller/Game.hpp"
#include "game/gameplay/items/Item.hpp"
#include "game/gameplay/spawner/ItemsSpawner.hpp"
#include "game/screens/level/LevelPanel.hpp"
#include "game/screens/level/SeeThroughLabels.hpp"
#include "game/screens/score/ScoreCounter.hpp"
#include "game/ui/FitText.hpp"

namespace DinoTesting {
namespace {
using Engine::Rect;
using Engine::Vector2;
using Engine::Vector3;

class HudClear : public DinoTest {
 protected:
  Engine::Text* ScoreLabel() const {
    auto* counter = ui.level->gameObject().GetComponentInChildren<ScoreCounter>(true);
    return counter ? counter->gameObject().GetComponent<Engine::Text>() : nullptr;
  }
  // How opaque the label is drawn: its own colour and every group above it.
  static float Opacity(const Engine::Text& label) {
    float alpha = label.color.a;
    for (const Engine::Transform* t = &label.transform(); t; t = t->Parent())
      if (const auto* group = t->gameObject().GetComponent<Engine::CanvasGroup>()) alpha *= group->alpha;
    return alpha;
  }
};

TEST_F(HudClear, TheWinsConfettiStaysOffTheScoreWhileItCountsUp) {
  ComposeGame(MakeLevel([](CustomLevel& l) { l.itemToWin = ItemType::Muffin; }));
  Frames(1);
  Seconds(1.0f);
  RequestPlay();
  Seconds(0.5f);
  Engine::Text* score = ScoreLabel();
  ASSERT_NE(score, nullptr);
  ASSERT_NE(game->confetti, nullptr);
  const Rect label = score->rectTransform()->GetScreenRect();
  game->confetti->Play();
  const Engine::Camera* camera = Engine::Camera::Main();
  int seen = 0, behind = 0;
  for (int frame = 0; frame < 150; ++frame) {
    Frames(1);
    for (const auto& p : game->confetti->Particles()) {
      const Vector3 s = camera->WorldToScreenPoint(p.position);
      if (s.z <= 0.0f || s.x < 0.0f || s.x > Engine::Screen::Width() || s.y < 0.0f || s.y > Engine::Screen::Height())
        continue;
      ++seen;
      if (label.Contains(Vector2(s.x, s.y))) ++behind;
    }
  }
  EXPECT_GT(seen, 1000) << "the confetti is seen";
  EXPECT_EQ(behind, 0) << "pieces of confetti behind the score";
}

// A merged food kicked high up passes behind the score: the label makes way while it is there.
TEST_F(HudClear, AFoodBehindTheScoreShowsThroughItAndTheScoreComesBack) {
  ComposeGame(MakeLevel());
  Frames(1);
  Seconds(1.0f);
  RequestPlay();
  Seconds(0.5f);
  Engine::Text* score = ScoreLabel();
  ASSERT_NE(score, nullptr);
  EXPECT_FLOAT_EQ(Opacity(*score), 1.0f);
  // A point behind the label's centre, seen through it from the camera, up over the table.
  const Engine::Camera* camera = Engine::Camera::Main();
  const Rect label = score->rectTransform()->GetScreenRect();
  const Engine::Ray ray = camera->ScreenPointToRay(label.Center());
  const Vector3 behind = ray.origin + glm::normalize(ray.direction) * 11.0f;
  ASSERT_GT(behind.y, 1.5f);
  Item* food = table.spawner->SpawnNewItem(static_cast<int>(ItemType::Donut), behind, false);
  ASSERT_NE(food, nullptr);
  food->rb->useGravity = false;
  food->rb->isKinematic = true;
  Seconds(0.3f);
  EXPECT_LT(Opacity(*score), 0.5f) << "the food shows through the score";
  for (const HudRowLayout* row : ui.level->gameObject().GetComponentsInChildren<HudRowLayout>(true))
    if (row->centre.Get() != score)
      EXPECT_FLOAT_EQ(Opacity(*row->centre.Get()), 1.0f) << "a label with nothing behind it";
  food->transform().SetPosition(Vector3(0.0f, 0.0f, 6.0f));
  Seconds(0.5f);
  EXPECT_FLOAT_EQ(Opacity(*score), 1.0f) << "the score is back once the food is gone";
}

// The labels look for foods through a projection of their own: it must put every point where the
// camera does, to the last bit.
TEST(SeeThroughProjection, PutsPointsWhereTheCameraDoes) {
  Engine::Scene scene;
  Engine::GameObject& rig = scene.CreateObject("Rig");
  rig.transform().localPosition = Vector3(0.5f, 7.0f, -9.0f);
  rig.transform().localRotation = glm::angleAxis(0.3f, glm::normalize(Vector3(1.0f, 0.2f, 0.0f)));
  Engine::GameObject& eye = scene.CreateObject("Eye", &rig.transform());
  eye.transform().localPosition = Vector3(0.0f, 1.0f, 0.5f);
  eye.transform().localRotation = glm::angleAxis(0.4f, Vector3(1.0f, 0.0f, 0.0f));
  auto* camera = eye.AddComponent<Engine::Camera>();
  const Vector3 points[] = {
      {0, 0, 0}, {1.5f, 2.0f, 3.0f}, {-4.0f, 0.3f, 12.0f}, {0.5f, 8.0f, -8.5f}, {2.0f, -1.0f, -20.0f}};
  struct Setup {
    bool orthographic;
    float fieldOfView;
    int targetWidth;  // 0: the screen
  };
  for (const Setup setup : {Setup{false, 60.0f, 0}, Setup{false, 35.0f, 640}, Setup{true, 60.0f, 0}}) {
    SCOPED_TRACE(setup.fieldOfView);
    camera->orthographic = setup.orthographic;
    camera->fieldOfView = setup.fieldOfView;
    if (setup.targetWidth)
      camera->SetTargetSize(setup.targetWidth, 480);
    else
      camera->ClearTargetSize();
    const ScreenProjection project(*camera);
    for (const Vector3& p : points) {
      const Vector3 expected = camera->WorldToScreenPoint(p), got = project(p);
      EXPECT_EQ(got.x, expected.x);
      EXPECT_EQ(got.y, expected.y);
      EXPECT_EQ(got.z, expected.z);
    }
  }
}

}  // namespace
}  // namespace DinoTesting
