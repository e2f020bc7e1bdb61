#include <gtest/gtest.h>

#include "engine/core/Scene.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Screen.hpp"

using namespace Engine;

namespace {

void ExpectNear(const Vector3& a, const Vector3& b, float tolerance) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}

struct CameraTest : ::testing::Test {
  Scene scene;
  Camera* camera = nullptr;
  void SetUp() override {
    Screen::Reset();
    GameObject& go = scene.CreateObject("camera");
    go.tag = "MainCamera";
    // A game-like set-up: behind and above the table, tilted down towards +z.
    go.transform().SetLocalPosition({0.4f, 8.38f, -3.3f});
    go.transform().localRotation = Math::Euler(50, 5, 0);
    camera = go.AddComponent<Camera>();
  }
  void TearDown() override { Screen::Reset(); }
};

TEST_F(CameraTest, CentreRayIsTheForwardAxisAndAspectComesFromTheScreen) {
  EXPECT_FLOAT_EQ(camera->Aspect(), 1080.0f / 1920.0f);
  const Ray ray = camera->ScreenPointToRay({540, 960});
  ExpectNear(ray.direction, camera->transform().Forward(), 1e-6f);
  ExpectNear(ray.origin, camera->transform().Position() + camera->transform().Forward() * camera->nearClipPlane, 1e-5f);
  Screen::SetSize(800, 600);
  EXPECT_FLOAT_EQ(camera->Aspect(), 800.0f / 600.0f);
  camera->SetAspect(0.5f);
  EXPECT_FLOAT_EQ(camera->Aspect(), 0.5f);
}

TEST_F(CameraTest, ScreenAxesPointRightAndUpInTheCamerasFrame) {
  // +x world shows on the right half, +y on the upper half when looking along +z.
  camera->transform().SetLocalPosition(Vector3(0));
  camera->transform().localRotation = Math::Identity();
  const Vector3 right = camera->WorldToScreenPoint({1, 0, 10});
  const Vector3 up = camera->WorldToScreenPoint({0, 1, 10});
  EXPECT_GT(right.x, 540.0f);
  EXPECT_NEAR(right.y, 960.0f, 1e-3f);
  EXPECT_GT(up.y, 960.0f);
  EXPECT_NEAR(right.z, 10.0f, 1e-5f);
  // The top edge of the view is fieldOfView / 2 above the axis.
  const float topAtTen = 10.0f * std::tan(30.0f * Math::Deg2Rad);
  EXPECT_NEAR(camera->WorldToViewportPoint({0, topAtTen, 10}).y, 1.0f, 1e-5f);
}

TEST_F(CameraTest, RoundTripsBetweenWorldScreenAndViewport) {
  for (bool ortho : {false, true}) {
    SCOPED_TRACE(ortho ? "orthographic" : "perspective");
    camera->orthographic = ortho;
    const Vector3 worlds[] = {{0, 0.5f, 4}, {-1.5f, 1, 0.5f}, {1.2f, 0, 9}};
    for (const Vector3& w : worlds) {
      const Vector3 s = camera->WorldToScreenPoint(w);
      // The ray through the point's screen position passes through the point.
      const Ray ray = camera->ScreenPointToRay({s.x, s.y});
      const float along = glm::dot(w - ray.origin, ray.direction);
      ExpectNear(ray.GetPoint(along), w, 1e-4f);
      // At the point's depth the screen position maps back onto the point.
      ExpectNear(camera->ScreenToWorldPoint(s), w, 1e-4f);
    }
    const Vector3 screens[] = {{540, 960, 9}, {0, 0, 2}, {1080, 300, 15}, {77, 1900, 0.5f}};
    for (const Vector3& s : screens) {
      const Vector3 w = camera->ScreenToWorldPoint(s);
      ExpectNear(camera->WorldToScreenPoint(w), s, 2e-3f);
      const Vector3 v = camera->WorldToViewportPoint(w);
      EXPECT_NEAR(v.x, s.x / 1080.0f, 1e-5f);
      EXPECT_NEAR(v.y, s.y / 1920.0f, 1e-5f);
      EXPECT_NEAR(v.z, s.z, 1e-4f);
    }
  }
}

TEST_F(CameraTest, MatricesAgreeWithThePointMappings) {
  const Vector3 w(0.7f, 0.3f, 6.0f);
  const Vector4 clip = camera->ProjectionMatrix() * camera->ViewMatrix() * Vector4(w, 1.0f);
  const Vector3 ndc = Vector3(clip) / clip.w;
  const Vector3 v = camera->WorldToViewportPoint(w);
  EXPECT_NEAR((ndc.x + 1) * 0.5f, v.x, 1e-5f);
  EXPECT_NEAR((ndc.y + 1) * 0.5f, v.y, 1e-5f);
  EXPECT_GT(ndc.z, -1.0f);
  EXPECT_LT(ndc.z, 1.0f);
  EXPECT_NEAR(clip.w, v.z, 1e-4f) << "eye depth";
}

TEST_F(CameraTest, MainIsTheEnabledCameraOnAnActiveTaggedObject) {
  EXPECT_EQ(Camera::Main(), camera);
  GameObject& other = scene.CreateObject("second");
  Camera* second = other.AddComponent<Camera>();
  camera->SetEnabled(false);
  EXPECT_EQ(Camera::Main(), nullptr) << "untagged cameras do not count";
  other.tag = "MainCamera";
  EXPECT_EQ(Camera::Main(), second);
  other.SetActive(false);
  EXPECT_EQ(Camera::Main(scene), nullptr);
}

TEST(ScreenTest, SafeAreaDefaultsToTheWholeScreenAndIsClipped) {
  Screen::Reset();
  EXPECT_EQ(Screen::SafeArea(), (Rect{0, 0, 1080, 1920}));
  Screen::SetSafeArea({-10, 100, 2000, 1700});
  EXPECT_EQ(Screen::SafeArea(), (Rect{0, 100, 1080, 1700}));
  Screen::SetSize(720, 1280);
  EXPECT_EQ(Screen::SafeArea(), (Rect{0, 0, 720, 1280})) << "a new size forgets the old safe area";
  Screen::Reset();
}

}  // namespace
