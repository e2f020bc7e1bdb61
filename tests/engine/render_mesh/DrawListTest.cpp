#include <gtest/gtest.h>

#include "engine/core/Scene.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/CameraView.hpp"
#include "engine/render/DrawListBuilder.hpp"
#include "engine/render/Light.hpp"
#include "engine/render/MeshBuilder.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/PostProcessVolume.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/render/Screen.hpp"

namespace Engine {
namespace {

MeshPtr Cube() {
  MeshBuilder b;
  b.Box({1, 1, 1});
  return b.Share("cube");
}

// A camera at (0, 2, -10) looking along +z at the origin region.
struct DrawListFixture : testing::Test {
  Scene scene;
  Camera* camera = nullptr;
  MeshPtr cube = Cube();
  MeshPtr ball = [] {
    MeshBuilder b;
    b.Sphere(0.5f, 12, 8);
    return b.Share("ball");
  }();
  DrawListBuilder builder;
  DrawList list;

  void SetUp() override {
    Screen::Reset();
    GameObject& cam = scene.CreateObject("camera");
    cam.tag = "MainCamera";
    cam.transform().SetLocalPosition({0, 2, -10});
    camera = cam.AddComponent<Camera>();
  }
  MeshRenderer* Put(MeshPtr mesh, Vector3 at, Color color = Color::White()) {
    GameObject& go = scene.CreateObject(mesh->name);
    go.transform().SetLocalPosition(at);
    auto* r = go.AddComponent<MeshRenderer>();
    r->mesh = std::move(mesh);
    r->color = color;
    return r;
  }
  void Build() { builder.Build(scene, *MainCameraView(scene), list); }
};

TEST_F(DrawListFixture, EqualMeshesAndMaterialsShareOneInstancedBatch) {
  for (int i = 0; i < 40; ++i)
    Put(cube, {static_cast<float>(i % 8) * 0.5f - 2.0f, 0, static_cast<float>(i / 8)}, Color(1, 0, 0));
  for (int i = 0; i < 30; ++i)
    Put(ball, {static_cast<float>(i % 6) * 0.5f - 1.5f, 1, static_cast<float>(i / 6)}, Color(0, 1, 0));
  Put(cube, {0, 3, 0}, Color(0, 0, 1));  // another colour of the same mesh still batches: colour is per instance
  Put(cube, {0, 4, 0})->unlit = true;    // another shading does not
  Build();
  ASSERT_EQ(list.opaque.size(), 3u);
  EXPECT_EQ(list.InstanceCount(), 72u);
  EXPECT_EQ(list.PlannedDrawCalls(), 3);
  EXPECT_FALSE(list.opaque[0].unlit);
  EXPECT_TRUE(list.opaque.back().unlit) << "lit batches first, unlit after";
}

TEST_F(DrawListFixture, LeavesOutWhatTheCameraCannotSeeOrIsHidden) {
  Put(cube, {0, 0, 0});
  Put(cube, {0, 0, -20});  // behind the camera
  Put(cube, {500, 0, 5});  // far to the side
  Put(cube, {0, 0, 2})->SetEnabled(false);
  Put(cube, {0, 0, 3})->gameObject().SetActive(false);
  Put(cube, {0, 0, 4})->gameObject().layer = 5;
  camera->cullingMask = ~(1 << 5);
  Build();
  EXPECT_EQ(list.InstanceCount(), 1u);
  EXPECT_EQ(list.culled, 2);
}

TEST_F(DrawListFixture, BlendedRenderersAreDrawnFarToNear) {
  Put(cube, {0, 0, 1}, Color(1, 1, 1, 0.5f))->gameObject().name = "near";
  Put(cube, {0, 0, 9}, Color(1, 1, 1, 0.5f))->gameObject().name = "far";
  Put(cube, {0, 0, 5}, Color(1, 1, 1, 0.5f))->gameObject().name = "middle";
  Build();
  ASSERT_EQ(list.blended.size(), 3u);
  EXPECT_TRUE(list.opaque.empty());
  EXPECT_GT(list.blended[0].depth, list.blended[1].depth);
  EXPECT_GT(list.blended[1].depth, list.blended[2].depth);
}

TEST_F(DrawListFixture, BlobShadowsLieOnThePlaneAndFadeWithHeight) {
  GameObject& sun = scene.CreateObject("sun");
  auto* light = sun.AddComponent<Light>();
  light->shadowPlaneHeight = 0.5f;
  light->shadowStrength = 0.4f;
  Put(cube, {1, 1, 0})->castShadow = true;      // resting on the plane (its bottom at y = 0.5)
  Put(cube, {-1, 2.5f, 0})->castShadow = true;  // 2 above it
  Put(cube, {3, 1, 0});                         // casts none
  Build();
  ASSERT_EQ(list.shadows.size(), 2u);
  EXPECT_FLOAT_EQ(list.shadows[0].center.y, 0.5f);
  EXPECT_FLOAT_EQ(list.shadows[0].center.x, 1.0f);
  EXPECT_NEAR(list.shadows[0].alpha, 0.4f, 1e-5f);
  EXPECT_LT(list.shadows[1].alpha, list.shadows[0].alpha);
  EXPECT_GT(list.shadows[1].alpha, 0.0f);
  EXPECT_EQ(list.PlannedDrawCalls(), 2) << "one batch of cubes, one call for all shadows";
}

TEST_F(DrawListFixture, TintsStackByWeightAndLightComesFromTheScene) {
  Build();
  EXPECT_EQ(list.tint.a, 0.0f);
  EXPECT_NEAR(glm::length(list.lighting.direction), 1.0f, 1e-5f) << "a default light without one";

  GameObject& sun = scene.CreateObject("sun");
  sun.transform().localRotation = Math::Euler(90, 0, 0);  // straight down
  sun.AddComponent<Light>()->ambientColor = Color(0.1f, 0.2f, 0.3f);
  auto* blink = scene.CreateObject("blink").AddComponent<PostProcessVolume>();
  blink->tint = Color(1, 1, 1, 1);
  blink->weight = 0.5f;
  Build();
  EXPECT_NEAR(list.lighting.direction.y, -1.0f, 1e-5f);
  EXPECT_EQ(list.lighting.ambient, Color(0.1f, 0.2f, 0.3f));
  EXPECT_NEAR(list.tint.a, 0.5f, 1e-6f);

  auto* red = scene.CreateObject("red").AddComponent<PostProcessVolume>();
  red->tint = Color(1, 0, 0, 1);
  red->weight = 0.5f;
  Build();
  EXPECT_NEAR(list.tint.a, 0.75f, 1e-6f);
  EXPECT_NEAR(list.tint.r, 1.0f, 1e-6f);
  EXPECT_NEAR(list.tint.g, 0.25f / 0.75f, 1e-5f) << "white under red";
}

TEST_F(DrawListFixture, LiveParticlesBecomeQuads) {
  auto* ps = scene.CreateObject("burst").AddComponent<ParticleSystem>();
  ps->burstCount = 25;
  ps->colors = {Color(1, 0, 0)};
  ps->Play();
  Build();
  ASSERT_EQ(list.particles.size(), 25u);
  EXPECT_EQ(list.particles[0].color.r, 1.0f);
  EXPECT_EQ(list.PlannedDrawCalls(), 1);
}

TEST(RenderSystemHeadless, BuildsNothingWithoutABackendUnlessAsked) {
  Scene scene;
  GameObject& cam = scene.CreateObject("camera");
  cam.tag = "MainCamera";
  cam.AddComponent<Camera>();
  MeshPtr cube = Cube();
  GameObject& box = scene.CreateObject("box");
  box.transform().SetLocalPosition({0, 0, 5});
  box.AddComponent<MeshRenderer>()->mesh = cube;
  auto& rs = scene.AddSystem<RenderSystem>();
  scene.Tick(1.0f / 60.0f);
  EXPECT_TRUE(rs.LastDrawList().opaque.empty());
  rs.buildWithoutBackend = true;
  scene.Tick(1.0f / 60.0f);
  EXPECT_EQ(rs.LastDrawList().InstanceCount(), 1u);
  RenderTexture image(8, 8);
  EXPECT_FALSE(rs.RenderToTexture(scene, *cam.GetComponent<Camera>(), image)) << "no device to draw with";
}

}  // namespace
}  // namespace Engine
