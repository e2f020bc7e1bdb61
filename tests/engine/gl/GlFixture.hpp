#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/Scene.hpp"
#include "engine/gl/EglOffscreenContext.hpp"
#include "engine/gl/GlGraphics.hpp"
#include "engine/gl/GlRenderer.hpp"
#include "engine/gl/PngFile.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/CameraView.hpp"
#include "engine/render/MeshBuilder.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/render/Screen.hpp"
#include "engine/ui/FontMetrics.hpp"

namespace Engine::Gl::Testing {

// A scene drawn by the real OpenGL ES renderer into memory: EGL with no display (Mesa's
// software rasteriser here), so the tests look at real pixels without a window or GPU.
struct GlScene : ::testing::Test {
  int Width = 120;  // of the picture; fixtures may change them in their constructor
  int Height = 160;
  std::unique_ptr<EglOffscreenContext> context;
  std::unique_ptr<Scene> scene;
  RenderSystem* renderSystem = nullptr;
  GlRenderer* renderer = nullptr;
  Camera* camera = nullptr;

  void SetUp() override {
    std::string why;
    context = EglOffscreenContext::Create(why);
    if (!context) GTEST_SKIP() << "no offscreen OpenGL ES context here: " << why;
    Screen::SetSize(Width, Height);
    scene = std::make_unique<Scene>();
    renderSystem = &scene->AddSystem<RenderSystem>();
    InstallRenderer();
    ASSERT_NE(renderer, nullptr);
    GameObject& cam = scene->CreateObject("camera");
    cam.tag = "MainCamera";
    cam.transform().SetLocalPosition({0, 0, -5});
    camera = cam.AddComponent<Camera>();
    camera->backgroundColor = Color::Hex(0x203040);
  }
  void TearDown() override {
    scene.reset();  // the renderer's GL objects go while the context is current
    context.reset();
    Screen::Reset();
  }
  virtual void InstallRenderer() {
    GlRendererOptions o;
    o.samples = 0;  // exact edges: pixel checks stay simple
    auto backend = std::make_unique<GlRenderer>(o);
    renderer = backend.get();
    renderSystem->SetBackend(std::move(backend));
  }

  MeshRenderer& Put(const MeshPtr& mesh, Vector3 at, Color color, Quaternion rotation = Math::Identity()) {
    GameObject& go = scene->CreateObject(mesh->name);
    go.transform().SetLocalPosition(at);
    go.transform().localRotation = rotation;
    auto* r = go.AddComponent<MeshRenderer>();
    r->mesh = mesh;
    r->color = color;
    return *r;
  }
  static MeshPtr Box(Vector3 size = Vector3(1.0f)) {
    MeshBuilder b;
    b.Box(size);
    return b.Share("box");
  }
  // Runs one frame and reads back what it drew.
  RenderTexture Frame() {
    scene->Tick(1.0f / 60.0f);
    auto picture = renderer->ReadLastFrame();
    EXPECT_TRUE(picture.has_value());
    return picture ? std::move(*picture) : RenderTexture(1, 1);
  }
  // With SNACK_TEST_PICTURES=DIR set, writes the picture there as NAME.png for a person to look at.
  static void Keep(const RenderTexture& picture, const std::string& name) {
    if (const char* dir = std::getenv("SNACK_TEST_PICTURES")) WritePng(picture, std::string(dir) + "/" + name + ".png");
  }
  // Where a world point lands in the picture (x right, y down from the top row).
  std::pair<int, int> PixelOf(Vector3 world) const {
    const Vector3 s = camera->WorldToScreenPoint(world);
    return {static_cast<int>(s.x), Height - 1 - static_cast<int>(s.y)};
  }
};

// The game's own drawing (GlGraphics: meshes, the UI overlay and text, its font installed as the UI's
// metrics) in place of the bare renderer. Exact edges unless the fixture sets the game's
// multisampling (`samples`) in its constructor.
template <class Base = GlScene>
struct WithGlGraphics : Base {
  std::unique_ptr<GlGraphics> graphics;
  int samples = 0;

  void InstallRenderer() override {
    std::string why;
    GlGraphicsOptions o;
    o.samples = samples;
    graphics = GlGraphics::Install(*this->scene, o, why);
    ASSERT_NE(graphics, nullptr) << why;
    this->renderer = &graphics->Renderer();
  }
  void TearDown() override {
    graphics.reset();
    Base::TearDown();
    FontMetrics::SetCurrent(nullptr);
  }
};

inline float Brightness(Rgba8 p) { return (p.r + p.g + p.b) / 3.0f; }

inline ::testing::AssertionResult Near(Rgba8 actual, Rgba8 expected, int tolerance) {
  auto d = [](int a, int b) { return a > b ? a - b : b - a; };
  if (d(actual.r, expected.r) <= tolerance && d(actual.g, expected.g) <= tolerance &&
      d(actual.b, expected.b) <= tolerance)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "pixel (" << int(actual.r) << ", " << int(actual.g) << ", " << int(actual.b)
                                       << ") is not within " << tolerance << " of (" << int(expected.r) << ", "
                                       << int(expected.g) << ", " << int(expected.b) << ")";
}

}  // namespace Engine::Gl::Testing
