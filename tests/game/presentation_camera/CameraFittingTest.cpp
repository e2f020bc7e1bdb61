#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/TestClock.hpp"
#include "engine/core/Time.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/PostProcessVolume.hpp"
#include "engine/render/Screen.hpp"
#include "engine/tween/TweenSystem.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UIObjects.hpp"
#include "game/framework/events/Records.hpp"
#include "game/presentation/camera/AspectRatioScaler.hpp"
#include "game/presentation/camera/CameraBlink.hpp"
#include "game/presentation/camera/CameraShake.hpp"
#include "game/presentation/camera/CameraSize.hpp"
#include "game/presentation/camera/SafeArea.hpp"

namespace {

using Engine::Vector2;
using Engine::Vector3;

class CameraFittingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Screen::Reset();
    Engine::Time::SetTimeScale(1.0f);
    scene = std::make_unique<Engine::Scene>();
    Engine::TweenSystem::Of(*scene);
  }
  void TearDown() override {
    scene.reset();
    Engine::Screen::Reset();
    Engine::Time::SetTimeScale(1.0f);
  }
  void Frames(int count) { clock.Frames(*scene, count); }

  // A rig with the camera as its child, a combo display and a cloud pivot, fitted by CameraSize.
  CameraSize& Fitted() {
    CameraSize* size = nullptr;
    scene->Batch([&] {
      Engine::GameObject& rig = scene->CreateObject("Rig");
      Engine::GameObject& cameraObject = scene->CreateObject("Camera", &rig.transform());
      cameraObject.transform().SetLocalPosition(Vector3(0.5f, 5.5f, -4.5f));
      camera = cameraObject.AddComponent<Engine::Camera>();
      camera->fieldOfView = 60.0f;
      Engine::Canvas& canvas = Engine::UI::CreateCanvas(*scene, "Canvas");
      combo = &Engine::UI::CreateElement(*scene, "Combo", canvas.transform());
      combo->SetAnchoredPosition(Vector2(12.0f, -310.0f));
      cloud = &Engine::UI::CreateElement(*scene, "Cloud", canvas.transform()).transform();
      cloud->localRotation = Engine::Math::Euler(0.0f, 0.0f, 10.0f);
      size = rig.AddComponent<CameraSize>();
      size->camera = camera;
      size->comboCounter = combo;
      size->cloudRotation = cloud;
    });
    return *size;
  }

  std::unique_ptr<Engine::Scene> scene;
  Engine::TestClock clock;
  Engine::Camera* camera = nullptr;
  Engine::RectTransform* combo = nullptr;
  Engine::Transform* cloud = nullptr;
};

TEST(CameraSizeRoundingTest, RoundsToHundredthsWithHalvesToEven) {
  struct Case {
    float aspect;
    float rounded;
  };
  const Case cases[] = {
      {1080.0f / 2340.0f, 0.46f},
      {1080.0f / 1920.0f, 0.56f},
      {3.0f / 4.0f, 0.75f},
      {4.0f / 5.0f, 0.8f},
      {16.0f / 9.0f, 1.78f},
      {0.625f, 0.62f},
      {0.375f, 0.38f},
      {0.125f, 0.12f},
      {1.0f, 1.0f},
      {0.4349f, 0.43f},
  };
  for (const Case& c : cases) EXPECT_FLOAT_EQ(CameraSize::RoundedAspect(c.aspect), c.rounded) << c.aspect;
}

TEST_F(CameraFittingTest, AKnownShapeGetsItsRowAndOthersKeepTheSceneSetUp) {
  Engine::Screen::SetSize(1080, 2340);
  CameraSize& size = Fitted();
  Frames(1);
  EXPECT_FLOAT_EQ(camera->fieldOfView, 67.0f);
  EXPECT_EQ(camera->transform().LocalPosition(), Vector3(0.5f, 7.46f, -3.0f));
  EXPECT_EQ(combo->AnchoredPosition(), Vector2(12.0f, -516.37f));
  const Engine::Quaternion tilted = Engine::Math::Euler(0.0f, 0.0f, 10.0f) * Engine::Math::Euler(-3.0f, 0.0f, 0.0f);
  EXPECT_NEAR(std::fabs(glm::dot(cloud->localRotation, tilted)), 1.0f, 1e-6f);

  Engine::Screen::SetSize(1080, 1920);  // a resize to a shape without a row: back to the scene's
  Frames(1);
  EXPECT_FLOAT_EQ(size.LastAspect(), 1080.0f / 1920.0f);
  EXPECT_FLOAT_EQ(camera->fieldOfView, 60.0f);
  EXPECT_EQ(camera->transform().LocalPosition(), Vector3(0.5f, 5.5f, -4.5f));
  EXPECT_EQ(combo->AnchoredPosition(), Vector2(12.0f, -310.0f));
  EXPECT_NEAR(std::fabs(glm::dot(cloud->localRotation, Engine::Math::Euler(0.0f, 0.0f, 10.0f))), 1.0f, 1e-6f);
}

TEST_F(CameraFittingTest, TheCloudTiltDoesNotAddUpOverResizes) {
  Engine::Screen::SetSize(1080, 2340);
  CameraSize& size = Fitted();
  Frames(1);
  const Engine::Quaternion once = cloud->localRotation;
  for (int i = 0; i < 3; ++i) {
    size.Rescale();
    Engine::Screen::SetSize(1081, 2340);  // 0.4620 → 0.46 again, the same row
    Frames(1);
    Engine::Screen::SetSize(1080, 2340);
    Frames(1);
  }
  EXPECT_NEAR(std::fabs(glm::dot(cloud->localRotation, once)), 1.0f, 1e-6f);
}

TEST(AspectRatioScalerTest, GrowsTheReferenceJustEnoughForAllOfItToFit) {
  const Vector2 reference(1080.0f, 1920.0f);
  // Matching the height, the design case: a narrower phone widens the reference, a tablet does not.
  EXPECT_NEAR(AspectRatioScaler::Factor(reference, 1.0f, 1080.0f / 2340.0f), 0.5625f / (1080.0f / 2340.0f), 1e-5f);
  EXPECT_NEAR(AspectRatioScaler::Factor(reference, 1.0f, 1080.0f / 2340.0f) * 1080.0f, 1316.25f, 0.01f);
  EXPECT_FLOAT_EQ(AspectRatioScaler::Factor(reference, 1.0f, 0.75f), 1.0f);
  // Matching the width, as our canvases do: the other way round.
  EXPECT_FLOAT_EQ(AspectRatioScaler::Factor(reference, 0.0f, 1080.0f / 2340.0f), 1.0f);
  EXPECT_NEAR(AspectRatioScaler::Factor(reference, 0.0f, 16.0f / 9.0f), (16.0f / 9.0f) / 0.5625f, 1e-4f);
  EXPECT_FLOAT_EQ(AspectRatioScaler::Factor(reference, 0.5f, 0.5625f), 1.0f);
}

TEST_F(CameraFittingTest, EveryRootCanvasKeepsItsWholeReferenceOnEveryShape) {
  const int shapes[][2] = {{1080, 1920}, {1080, 2340}, {1536, 2048}, {1600, 2000}, {1920, 1080}, {2048, 1536}};
  for (float match : {0.0f, 0.5f, 1.0f}) {
    scene = std::make_unique<Engine::Scene>();
    Engine::Canvas* canvas = nullptr;
    scene->Batch([&] {
      canvas = &Engine::UI::CreateCanvas(*scene, "Canvas");
      canvas->matchWidthOrHeight = match;
      canvas->gameObject().AddComponent<AspectRatioScaler>();
    });
    int changes = 0;
    for (const auto& shape : shapes) {
      Engine::Screen::SetSize(shape[0], shape[1]);
      Frames(1);
      ++changes;
      const Vector2 size = canvas->Size();
      EXPECT_GE(size.x, 1080.0f - 0.5f) << match << " " << shape[0] << "x" << shape[1];
      EXPECT_GE(size.y, 1920.0f - 0.5f) << match << " " << shape[0] << "x" << shape[1];
      EXPECT_TRUE(std::fabs(size.x - 1080.0f) < 0.5f || std::fabs(size.y - 1920.0f) < 0.5f)
          << "no larger than needed: " << size.x << "x" << size.y;
    }
    EXPECT_EQ(changes, 6);
  }
}

TEST_F(CameraFittingTest, ReferenceChangesAreAnnouncedOncePerShape) {
  struct Counter {
    int count = 0;
    void On(const ReferenceResolutionChanged&) { ++count; }
  } counter;
  Orvel::Event<ReferenceResolutionChanged>::AddListener(&counter, &Counter::On);
  scene->Batch([&] { Engine::UI::CreateCanvas(*scene, "Canvas").gameObject().AddComponent<AspectRatioScaler>(); });
  Frames(3);
  EXPECT_EQ(counter.count, 1) << "the first frame always rescales";
  Engine::Screen::SetSize(1920, 1080);
  Frames(2);
  EXPECT_EQ(counter.count, 2);
  Orvel::Event<ReferenceResolutionChanged>::RemoveListener(&counter, &Counter::On);
}

TEST_F(CameraFittingTest, SafeAreaFitsItsRectangleToTheNotchFreePart) {
  Vector2 offsetMin, offsetMax;
  SafeArea::Offsets({1080.0f, 2340.0f}, 1080.0f, 2340.0f, {0, 0, 1080, 2340}, offsetMin, offsetMax);
  EXPECT_EQ(offsetMin, Vector2(0.0f));
  EXPECT_EQ(offsetMax, Vector2(0.0f));

  Engine::Screen::SetSize(540, 1170);
  Engine::Screen::SetSafeArea({0.0f, 17.0f, 540.0f, 1170.0f - 17.0f - 44.0f});  // a notch and a home bar
  Engine::RectTransform* fitted = nullptr;
  scene->Batch([&] {
    Engine::Canvas& canvas = Engine::UI::CreateCanvas(*scene, "Canvas");
    canvas.gameObject().AddComponent<AspectRatioScaler>();
    fitted = &Engine::UI::CreateElement(*scene, "Safe", canvas.transform());
    fitted->Stretch();
    fitted->gameObject().AddComponent<SafeArea>();
  });
  Frames(1);
  // The canvas is 1080 × 2340 units on this screen: two units per pixel.
  EXPECT_NEAR(fitted->OffsetMin().y, 34.0f, 1e-3f);
  EXPECT_NEAR(fitted->OffsetMax().y, -88.0f, 1e-3f);
  EXPECT_NEAR(fitted->OffsetMin().x, 0.0f, 1e-3f);
  const Engine::Rect onScreen = fitted->GetScreenRect();
  EXPECT_NEAR(onScreen.yMax(), 1170.0f - 44.0f, 0.01f);
  EXPECT_NEAR(onScreen.yMin(), 17.0f, 0.01f);
}

TEST_F(CameraFittingTest, ShakeIntensitiesAddUpAndDecayOnRealTime) {
  CameraShake* shake = nullptr;
  Engine::Transform* cameraTransform = nullptr;
  scene->Batch([&] {
    Engine::GameObject& rig = scene->CreateObject("Rig");
    rig.transform().SetPosition(Vector3(1.0f, 2.0f, 3.0f));
    Engine::GameObject& cameraObject = scene->CreateObject("Camera", &rig.transform());
    cameraObject.transform().SetLocalPosition(Vector3(0.0f, 5.5f, -4.5f));
    cameraObject.AddComponent<Engine::Camera>();
    cameraTransform = &cameraObject.transform();
    shake = rig.AddComponent<CameraShake>();
  });
  Engine::Transform& rig = shake->transform();
  Frames(2);
  EXPECT_EQ(rig.Position(), Vector3(1.0f, 2.0f, 3.0f)) << "at rest without a shake";

  CameraShakeRequested(0.5f).Invoke();
  shake->Shake(0.5f);
  EXPECT_FLOAT_EQ(shake->currentIntensity, 1.0f);
  Engine::Time::SetTimeScale(0.1f);  // slow motion does not make it last longer
  bool moved = false;
  for (int i = 0; i < 10; ++i) {
    const float before = shake->currentIntensity;
    Frames(1);
    const Vector3 offset = rig.Position() - Vector3(1.0f, 2.0f, 3.0f);
    EXPECT_FLOAT_EQ(offset.z, 0.0f);
    EXPECT_LE(std::hypot(offset.x, offset.y), before + 1e-5f);
    moved = moved || std::hypot(offset.x, offset.y) > 1e-3f;
  }
  EXPECT_TRUE(moved);
  EXPECT_EQ(cameraTransform->LocalPosition(), Vector3(0.0f, 5.5f, -4.5f)) << "the rig moves, not the fitted camera";
  clock.Seconds(*scene, 0.5f - 10.0f / 60.0f);
  EXPECT_FLOAT_EQ(shake->currentIntensity, 0.0f) << "gone after 0.5 s of real time";
  Frames(1);
  EXPECT_EQ(rig.Position(), Vector3(1.0f, 2.0f, 3.0f));
}

TEST_F(CameraFittingTest, ABlinkFlashesAndFadesAndASecondOneStartsAgainFromFull) {
  Engine::PostProcessVolume* volume = nullptr;
  scene->Batch([&] {
    Engine::GameObject& rig = scene->CreateObject("Rig");
    volume = rig.AddComponent<Engine::PostProcessVolume>();
    volume->weight = 0.7f;
    rig.AddComponent<CameraBlink>();
  });
  EXPECT_FLOAT_EQ(volume->weight, 0.0f);
  Frames(1);
  CameraBlinkRequested().Invoke();
  EXPECT_FLOAT_EQ(volume->weight, 1.0f);
  clock.Seconds(*scene, 0.1f);
  EXPECT_GT(volume->weight, 0.0f);
  EXPECT_LT(volume->weight, 1.0f);
  CameraBlinkRequested().Invoke();
  EXPECT_FLOAT_EQ(volume->weight, 1.0f);
  Frames(2);
  EXPECT_GT(volume->weight, 0.5f) << "the new fade starts from full";
  clock.Seconds(*scene, 0.3f);
  EXPECT_FLOAT_EQ(volume->weight, 0.0f);
}

}  // namespace
