#include <gtest/gtest.h>

#include "GlFixture.hpp"
#include "engine/render/Light.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/PostProcessVolume.hpp"

namespace Engine::Gl::Testing {
namespace {

using MeshRendering = GlScene;

TEST_F(MeshRendering, AnUnlitBoxShowsItsColourAndTheCornersTheClearColour) {
  Put(Box(), {0, 0, 0}, Color::Hex(0xE03020)).unlit = true;
  const RenderTexture p = Frame();
  EXPECT_TRUE(Near(p.Pixel(Width / 2, Height / 2), {0xE0, 0x30, 0x20, 255}, 1));
  for (auto [x, y] : {std::pair{0, 0}, {Width - 1, 0}, {0, Height - 1}, {Width - 1, Height - 1}})
    EXPECT_TRUE(Near(p.Pixel(x, y), {0x20, 0x30, 0x40, 255}, 0)) << "corner " << x << ", " << y;
  EXPECT_EQ(p.Pixel(Width / 2, Height / 2).a, 255);
}

TEST_F(MeshRendering, TheFaceTowardsTheLightIsBrighterThanTheFaceAway) {
  GameObject& sun = scene->CreateObject("sun");
  sun.transform().localRotation = Math::Euler(0, 90, 0);  // shining along +x: from the left of the picture
  sun.AddComponent<Light>()->ambientColor = Color(0.2f, 0.2f, 0.2f);
  Put(Box({1.5f, 1.5f, 1.5f}), {0, 0, 0}, Color::Hex(0xD0D0D0), Math::Euler(0, 45, 0));
  const RenderTexture p = Frame();
  const auto [cx, cy] = PixelOf({0, 0, 0});
  const Rgba8 left = p.Pixel(cx - 15, cy), right = p.Pixel(cx + 15, cy);
  EXPECT_GT(Brightness(left), Brightness(right) + 60.0f)
      << "left " << Brightness(left) << ", right " << Brightness(right);
  EXPECT_GT(Brightness(right), 20.0f) << "the ambient light keeps the shaded face visible";
  EXPECT_TRUE(Near(p.Pixel(0, 0), {0x20, 0x30, 0x40, 255}, 0));
}

// The camera's view mirrors the world (forward is +z, +x is to the right): with the winding
// flipped wrongly the renderer would cull the faces it should show.
TEST_F(MeshRendering, OneSidedSurfacesShowOnlyTheirFront) {
  MeshBuilder b;
  b.Disc(1.5f, 24);  // faces +y
  const MeshPtr disc = b.Share("disc");
  Put(disc, {0, -1, 0}, Color(1, 1, 0)).unlit = true;  // below the camera: seen from above
  Put(disc, {0, 1, 0}, Color(0, 1, 1)).unlit = true;   // above the camera: seen from below
  const RenderTexture p = Frame();
  const auto [bx, by] = PixelOf({0, -1, 0.5f});
  const auto [tx, ty] = PixelOf({0, 1, 0.5f});
  EXPECT_TRUE(Near(p.Pixel(bx, by), {255, 255, 0, 255}, 1)) << "the disc seen from its front is missing";
  EXPECT_TRUE(Near(p.Pixel(tx, ty), {0x20, 0x30, 0x40, 255}, 0)) << "the back of a one-sided disc was drawn";
}

TEST_F(MeshRendering, InstancesOfOneMeshShareADrawCallAndKeepTheirColours) {
  const MeshPtr box = Box({0.2f, 0.2f, 0.2f});
  for (int i = 0; i < 100; ++i) {
    const float x = static_cast<float>(i % 10) * 0.3f - 1.35f, y = static_cast<float>(i / 10) * 0.3f - 1.35f;
    Put(box, {x, y, 0}, i < 50 ? Color(1, 0, 0) : Color(0, 0, 1)).unlit = true;
  }
  const RenderTexture p = Frame();
  EXPECT_EQ(renderer->LastStats().drawCalls, 1);
  EXPECT_EQ(renderer->LastStats().meshUploads, 1);
  const auto [lx, ly] = PixelOf({-1.35f, -1.35f, 0});
  const auto [hx, hy] = PixelOf({1.35f, 1.35f, 0});
  EXPECT_TRUE(Near(p.Pixel(lx, ly), {255, 0, 0, 255}, 1));
  EXPECT_TRUE(Near(p.Pixel(hx, hy), {0, 0, 255, 255}, 1));
  Frame();
  EXPECT_EQ(renderer->LastStats().meshUploads, 0) << "a mesh goes to the device once";

  // The baseline: as many meshes as items cost a call each.
  for (int i = 0; i < 20; ++i) Put(Box({0.1f, 0.1f, 0.1f}), {0, 2, static_cast<float>(i)}, Color(0, 1, 0));
  Frame();
  EXPECT_EQ(renderer->LastStats().drawCalls, 21);
}

// Vertices packed before the renderer existed (a page waiting for its context) make the same
// picture as vertices the upload packs itself; the renderer sends those records and lets go of the
// rest after its first draw.
TEST_F(MeshRendering, VerticesPackedAheadDrawTheSamePictureAndGoAfterTheFirstDraw) {
  MeshBuilder b;
  b.color = Color(1.4f, 0.5f, -0.2f);  // clamped and rounded into bytes
  b.Box({1.2f, 0.8f, 0.8f});
  b.color = Color(0.2f, 0.7f, 0.35f);
  b.Sphere(0.5f, 12, 8, glm::translate(Matrix4(1.0f), {0, 0.6f, 0}));
  const MeshPtr lit = b.Share("lit"), flat = Box({0.6f, 0.6f, 0.6f}), unused = Box();
  Put(lit, {-0.6f, 0, 0}, Color(0.9f, 0.9f, 0.9f), Math::Euler(20, 30, 0));
  Put(flat, {0.9f, -0.8f, 0}, Color(0.3f, 0.6f, 0.9f)).unlit = true;
  const RenderTexture packedAtUpload = Frame();

  auto ahead = std::make_shared<MeshesPackedAhead>();
  ahead->Pack({lit, flat, unused});
  GlRendererOptions o;
  o.samples = 0;
  o.packedAhead = ahead;
  auto backend = std::make_unique<GlRenderer>(std::move(o));
  renderer = backend.get();
  renderSystem->SetBackend(std::move(backend));
  const RenderTexture fromAhead = Frame();
  EXPECT_EQ(renderer->LastStats().meshUploads, 2);
  EXPECT_EQ(ahead->Count(), 1u) << "the drawn meshes' packed records were not the ones sent";
  EXPECT_EQ(ahead.use_count(), 1) << "the renderer keeps the records after its first draw";
  EXPECT_TRUE(fromAhead.Pixels() == packedAtUpload.Pixels()) << "the pictures differ";
}

TEST_F(MeshRendering, ABlobShadowDarkensTheGroundBelowItsCaster) {
  GameObject& sun = scene->CreateObject("sun");
  sun.AddComponent<Light>()->shadowPlaneHeight = -1.0f;
  camera->transform().SetLocalPosition({0, 3, -4});
  camera->transform().localRotation = Math::Euler(40, 0, 0);
  Put(Box({8, 0.1f, 8}), {0, -1.05f, 2}, Color(0.8f, 0.8f, 0.8f)).unlit = true;  // ground, top at y = -1
  MeshRenderer& caster = Put(Box({0.6f, 0.6f, 0.6f}), {1.5f, -0.7f, 0}, Color(0.1f, 0.6f, 0.1f));
  caster.castShadow = true;
  caster.shadowSize = 1.6f;  // wider than the box, so its rim shows around it
  const auto [sx, sy] = PixelOf({1.5f + 0.65f, -1.0f, 0});
  const auto [gx, gy] = PixelOf({-1.5f - 0.65f, -1.0f, 0});  // the same spot on the other side: no shadow
  const RenderTexture p = Frame();
  EXPECT_LT(Brightness(p.Pixel(sx, sy)), Brightness(p.Pixel(gx, gy)) - 15.0f);
  caster.castShadow = false;
  const RenderTexture q = Frame();
  EXPECT_NEAR(Brightness(q.Pixel(sx, sy)), Brightness(q.Pixel(gx, gy)), 1.0f);
}

TEST_F(MeshRendering, ParticlesAndTheFullScreenTintShow) {
  auto* fx = scene->CreateObject("fx").AddComponent<ParticleSystem>();
  fx->burstCount = 200;
  fx->startSpeed = 0.0f;
  fx->speedVariation = 0.0f;
  fx->gravity = 0.0f;
  fx->startSize = fx->endSize = 0.8f;
  fx->colors = {Color(1, 0, 1)};
  fx->Play();
  RenderTexture p = Frame();
  EXPECT_TRUE(Near(p.Pixel(Width / 2, Height / 2), {255, 0, 255, 255}, 2));
  EXPECT_EQ(renderer->LastStats().drawCalls, 1) << "all particles in one call";

  auto* blink = scene->CreateObject("blink").AddComponent<PostProcessVolume>();
  blink->tint = Color(1, 1, 1);
  blink->weight = 0.5f;
  p = Frame();
  // The corner: the clear colour half way to white.
  EXPECT_TRUE(Near(p.Pixel(0, 0), {(0x20 + 255) / 2, (0x30 + 255) / 2, (0x40 + 255) / 2, 255}, 2));
  blink->weight = 1.0f;
  p = Frame();
  EXPECT_TRUE(Near(p.Pixel(Width / 2, Height / 2), {255, 255, 255, 255}, 0));
}

TEST_F(MeshRendering, ACameraRendersIntoAPictureOfItsOwnSize) {
  Put(Box(), {10, 0, 5}, Color(0, 1, 0)).unlit = true;
  GameObject& previewObject = scene->CreateObject("preview camera");
  previewObject.transform().SetLocalPosition({10, 0, 0});
  auto* preview = previewObject.AddComponent<Camera>();
  preview->backgroundColor = Color(1, 1, 1);
  RenderTexture picture(64, 64);
  ASSERT_TRUE(renderSystem->RenderToTexture(*scene, *preview, picture));
  EXPECT_TRUE(Near(picture.Pixel(32, 32), {0, 255, 0, 255}, 1));
  EXPECT_TRUE(Near(picture.Pixel(0, 0), {255, 255, 255, 255}, 0));
  EXPECT_NE(renderer->TextureOf(picture), 0u) << "the picture stays on the device for the UI";
  EXPECT_EQ(preview->PixelWidth(), Screen::Width()) << "the camera is left as it was";
}

TEST_F(MeshRendering, ABrokenMeshIsSkippedNotDrawnWithGarbage) {
  auto broken = std::make_shared<Mesh>();
  broken->name = "broken";
  broken->positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
  broken->normals = {{0, 0, -1}, {0, 0, -1}, {0, 0, -1}};
  broken->indices = {0, 1, 7};
  broken->RecalculateBounds();
  Put(broken, {0, 0, 0}, Color(1, 0, 0)).unlit = true;
  testing::internal::CaptureStderr();
  const RenderTexture p = Frame();
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("broken"), std::string::npos) << err;
  EXPECT_EQ(renderer->LastStats().drawCalls, 0);
  EXPECT_TRUE(Near(p.Pixel(Width / 2, Height / 2), {0x20, 0x30, 0x40, 255}, 0));
}

}  // namespace
}  // namespace Engine::Gl::Testing
