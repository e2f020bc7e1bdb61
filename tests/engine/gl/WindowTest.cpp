#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/Scene.hpp"
#include "engine/gl/GlGraphics.hpp"
#include "engine/input/Input.hpp"
#include "engine/platform/Window.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/MeshBuilder.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/render/Screen.hpp"
#include "engine/ui/FontMetrics.hpp"

namespace Engine {
namespace {

// Needs a display (run under xvfb-run); without one the window must refuse cleanly.
TEST(WindowTest, DrawsTheSceneIntoAPortraitWindow) {
  std::string why;
  auto window = Window::Open({}, why);
  if (!window) {
    EXPECT_FALSE(why.empty());
    GTEST_SKIP() << "no window here: " << why;
  }
  EXPECT_EQ(Screen::Width(), window->FramebufferWidth());
  EXPECT_EQ(Screen::Height(), window->FramebufferHeight());
  EXPECT_GT(window->FramebufferHeight(), window->FramebufferWidth()) << "portrait";
  {
    Scene scene;
    GameObject& cam = scene.CreateObject("camera");
    cam.tag = "MainCamera";
    cam.transform().SetLocalPosition({0, 0, -5});
    cam.AddComponent<Camera>()->backgroundColor = Color(0, 0, 0);
    MeshBuilder b;
    b.Box({1, 1, 1});
    GameObject& box = scene.CreateObject("box");
    auto* r = box.AddComponent<MeshRenderer>();
    r->mesh = b.Share("box");
    r->color = Color(0, 0, 1);
    r->unlit = true;
    Gl::GlGraphicsOptions o;
    o.toWindow = true;
    auto graphics = Gl::GlGraphics::Install(scene, o, why);
    ASSERT_NE(graphics, nullptr) << why;
    RunWindowLoop(*window, scene, 3);
    scene.Tick(1.0f / 60.0f);  // a last frame drawn but not yet presented, to read back
    auto picture = graphics->Renderer().ReadLastFrame();
    ASSERT_TRUE(picture);
    const Rgba8 centre = picture->Pixel(picture->Width() / 2, picture->Height() / 2);
    EXPECT_EQ(centre.b, 255);
    EXPECT_EQ(picture->Pixel(2, 2).b, 0);
  }
  FontMetrics::SetCurrent(nullptr);
  Screen::Reset();
}

}  // namespace
}  // namespace Engine
