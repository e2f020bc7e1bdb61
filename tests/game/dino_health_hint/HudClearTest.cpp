// The score over the table stays readable through the win's confetti, and gives way to a food that
// flies behind it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "DinoFixture.hpp"
#include "engine/physics/ConvexHullCollider.hpp"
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
  // Starts a plain level and waits until its score is shown; the score's label.
  Engine::Text* PlayUntilTheScoreShows() {
    ComposeGame(MakeLevel());
    Frames(1);
    Seconds(1.0f);
    RequestPlay();
    Seconds(0.5f);
    return ScoreLabel();
  }
  // A point 11 units behind the label's centre, seen through it from the main camera.
  static Vector3 BehindTheLabel(const Engine::Text& label) {
    const Engine::Ray ray = Engine::Camera::Main()->ScreenPointToRay(label.rectTransform()->GetScreenRect().Center());
    return ray.origin + glm::normalize(ray.direction) * 11.0f;
  }
  // A donut held still at `at`, out of gravity's reach.
  Item* HeldDonut(const Vector3& at) {
    Item* food = table.spawner->SpawnNewItem(static_cast<int>(ItemType::Donut), at, false);
    if (food) {
      food->rb->useGravity = false;
      food->rb->isKinematic = true;
    }
    return food;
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
  Engine::Text* score = PlayUntilTheScoreShows();
  ASSERT_NE(score, nullptr);
  EXPECT_FLOAT_EQ(Opacity(*score), 1.0f);
  // A point behind the label's centre, up over the table.
  const Vector3 behind = BehindTheLabel(*score);
  ASSERT_GT(behind.y, 1.5f);
  Item* food = HeldDonut(behind);
  ASSERT_NE(food, nullptr);
  Seconds(0.3f);
  EXPECT_LT(Opacity(*score), 0.5f) << "the food shows through the score";
  for (const HudRowLayout* row : ui.level->gameObject().GetComponentsInChildren<HudRowLayout>(true))
    if (row->centre.Get() != score)
      EXPECT_FLOAT_EQ(Opacity(*row->centre.Get()), 1.0f) << "a label with nothing behind it";
  food->transform().SetPosition(Vector3(0.0f, 0.0f, 6.0f));
  Seconds(0.5f);
  EXPECT_FLOAT_EQ(Opacity(*score), 1.0f) << "the score is back once the food is gone";
}

// The labels keep what they measured of a food between frames: a food whose hull points or scale
// change afterwards is seen where it is now.
TEST_F(HudClear, TheScoreSeesAFoodWhoseShapeOrScaleChangedAfterItWasLookedAt) {
  Engine::Text* score = PlayUntilTheScoreShows();
  ASSERT_NE(score, nullptr);
  const Vector3 behind = BehindTheLabel(*score);
  const Vector3 aside(8.0f, 0.0f, 0.0f);  // in the food's own space: far off the label, to its side
  const struct {
    const char* change;
    void (*apply)(Item&, const Vector3& aside);
  } cases[] = {
      {"its points moved back in place",
       [](Item& food, const Vector3& by) {
         static_cast<Engine::ConvexHullCollider*>(food.collider)->EditPoints([&by](std::vector<Vector3>& points) {
           for (Vector3& p : points) p -= by;
         });
       }},
      {"its object shrunk to a hundredth, about its origin behind the label",
       [](Item& food, const Vector3&) { food.transform().localScale = Vector3(0.01f); }},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.change);
    Item* food = HeldDonut(behind);
    ASSERT_NE(food, nullptr);
    auto* hull = dynamic_cast<Engine::ConvexHullCollider*>(food->collider);
    ASSERT_NE(hull, nullptr);
    hull->EditPoints([&aside](std::vector<Vector3>& points) {
      for (Vector3& p : points) p += aside;
    });
    Seconds(0.3f);
    ASSERT_FLOAT_EQ(Opacity(*score), 1.0f) << "the food's hull is off to the side";
    test.apply(*food, aside);
    Seconds(0.3f);
    EXPECT_LT(Opacity(*score), 0.5f) << "the food is behind the score now";
    food->transform().SetPosition(Vector3(0.0f, 0.0f, 6.0f));
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(Opacity(*score), 1.0f) << "the score is back once the food is gone";
  }
}

// Foods come and go in the list the labels walk (merges take two out and put one in): a food that
// takes the place of one the labels looked at is seen for itself, whichever of the foods went.
TEST_F(HudClear, TheScoreSeesAFoodThatTookThePlaceOfAnotherInPlay) {
  Engine::Text* score = PlayUntilTheScoreShows();
  ASSERT_NE(score, nullptr);
  const Vector3 behind = BehindTheLabel(*score);
  const Vector3 aside = behind + Vector3(8.0f, 0.0f, 0.0f);
  for (const bool firstGoes : {true, false}) {
    SCOPED_TRACE(firstGoes ? "the first food goes" : "the second food goes");
    Item* first = HeldDonut(aside);
    Item* second = HeldDonut(aside + Vector3(0.0f, 2.0f, 0.0f));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    Seconds(0.3f);
    ASSERT_FLOAT_EQ(Opacity(*score), 1.0f) << "both foods are off to the side";
    Item* stays = firstGoes ? second : first;
    game->DestroyItem((firstGoes ? first : second)->gameObject());
    Frames(1);
    Item* comes = HeldDonut(behind);
    ASSERT_NE(comes, nullptr);
    Seconds(0.3f);
    EXPECT_LT(Opacity(*score), 0.5f) << "the new food is behind the score";
    game->DestroyItem(comes->gameObject());
    game->DestroyItem(stays->gameObject());
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(Opacity(*score), 1.0f) << "the score is back once the foods are gone";
  }
}

// A camera on a turned rig, looked through in a perspective view, a narrow one with its own target
// size and an orthographic one.
class SeeThroughProjection : public ::testing::Test {
 protected:
  SeeThroughProjection() {
    Engine::GameObject& rig = scene.CreateObject("Rig");
    rig.transform().SetLocalPosition(Vector3(0.5f, 7.0f, -9.0f));
    rig.transform().localRotation = glm::angleAxis(0.3f, glm::normalize(Vector3(1.0f, 0.2f, 0.0f)));
    eye = &scene.CreateObject("Eye", &rig.transform());
    eye->transform().localRotation = glm::angleAxis(0.4f, Vector3(1.0f, 0.0f, 0.0f));
    camera = eye->AddComponent<Engine::Camera>();
  }

  // Runs `check` once with the camera in each view.
  template <class Check>
  void InEachView(Check&& check) {
    struct View {
      bool orthographic;
      float fieldOfView;
      int targetWidth;  // 0: the screen
    };
    for (const View view : {View{false, 60.0f, 0}, View{false, 35.0f, 640}, View{true, 60.0f, 0}}) {
      SCOPED_TRACE(view.fieldOfView);
      camera->orthographic = view.orthographic;
      camera->fieldOfView = view.fieldOfView;
      if (view.targetWidth)
        camera->SetTargetSize(view.targetWidth, 480);
      else
        camera->ClearTargetSize();
      check();
    }
  }

  Engine::Scene scene;
  Engine::GameObject* eye = nullptr;
  Engine::Camera* camera = nullptr;
};

// The labels skip a food when the planes along a label's edges show that no corner of its box can
// be drawn inside the label. Against the corners projected one by one: never skipped when the
// projected box overlaps the label, and skipped when it stays half a pixel clear of it.
TEST_F(SeeThroughProjection, TheLabelsEdgePlanesSkipOnlyBoxesDrawnClearOfTheLabel) {
  const Rect labels[] = {{380.0f, 1650.0f, 320.0f, 120.0f},
                         {40.0f, 1700.0f, 150.0f, 90.0f},
                         {500.0f, 900.0f, 8.0f, 6.0f},
                         {-50.0f, -40.0f, 300.0f, 200.0f}};
  std::uint32_t seed = 12345;
  auto uniform = [&](float lo, float hi) {
    seed = seed * 1664525u + 1013904223u;
    return lo + (hi - lo) * static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
  };
  int faults = 0, skipped = 0, overlapping = 0;
  InEachView([&] {
    const ScreenProjection project(*camera);
    for (const Rect& label : labels) {
      const ScreenRectReach reach(project, label);
      for (int i = 0; i < 3000; ++i) {
        // Around the label's edges on screen, from just before the camera to far behind the table.
        const Vector2 at(uniform(label.xMin() - 150.0f, label.xMax() + 150.0f),
                         uniform(label.yMin() - 150.0f, label.yMax() + 150.0f));
        const Engine::Ray ray = camera->ScreenPointToRay(at);
        const Engine::Bounds box{ray.origin + glm::normalize(ray.direction) * uniform(-1.0f, 30.0f),
                                 Vector3(uniform(0.01f, 1.5f), uniform(0.01f, 1.5f), uniform(0.01f, 1.5f))};
        float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f, nearest = 1e30f;
        for (int c = 0; c < 8; ++c) {
          const Vector3 corner((c & 1) ? box.Max().x : box.Min().x, (c & 2) ? box.Max().y : box.Min().y,
                               (c & 4) ? box.Max().z : box.Min().z);
          const Vector3 s = camera->WorldToScreenPoint(corner);
          x0 = std::min(x0, s.x), y0 = std::min(y0, s.y), x1 = std::max(x1, s.x), y1 = std::max(y1, s.y);
          nearest = std::min(nearest, s.z);
        }
        const bool overlaps =
            nearest > 0.0f && x0 < label.xMax() && label.xMin() < x1 && y0 < label.yMax() && label.yMin() < y1;
        const bool clear = nearest > 0.01f && (x0 > label.xMax() + 0.5f || x1 < label.xMin() - 0.5f ||
                                               y0 > label.yMax() + 0.5f || y1 < label.yMin() - 0.5f);
        const bool mayReach = reach.MayReach(box.center, box.extents);
        overlapping += overlaps ? 1 : 0;
        skipped += mayReach ? 0 : 1;
        if ((overlaps && !mayReach) || (clear && mayReach)) {
          if (++faults <= 5)
            ADD_FAILURE() << "label " << label.x << "," << label.y << ": box at " << box.center.x << "," << box.center.y
                          << "," << box.center.z << " drawn over " << x0 << ".." << x1 << " x " << y0 << ".." << y1
                          << (overlaps ? " is skipped" : " is not skipped");
        }
      }
    }
  });
  EXPECT_EQ(faults, 0);
  // The cases must reach both sides of every edge for the comparison to mean anything.
  EXPECT_GT(overlapping, 5000);
  EXPECT_GT(skipped, 5000);
}

// The labels look for foods through a projection of their own: it must put every point where the
// camera does, to the last bit.
TEST_F(SeeThroughProjection, PutsPointsWhereTheCameraDoes) {
  eye->transform().SetLocalPosition(Vector3(0.0f, 1.0f, 0.5f));
  const Vector3 points[] = {
      {0, 0, 0}, {1.5f, 2.0f, 3.0f}, {-4.0f, 0.3f, 12.0f}, {0.5f, 8.0f, -8.5f}, {2.0f, -1.0f, -20.0f}};
  InEachView([&] {
    const ScreenProjection project(*camera);
    for (const Vector3& p : points) {
      const Vector3 expected = camera->WorldToScreenPoint(p), got = project(p);
      EXPECT_EQ(got.x, expected.x);
      EXPECT_EQ(got.y, expected.y);
      EXPECT_EQ(got.z, expected.z);
    }
  });
}

}  // namespace
}  // namespace DinoTesting
