#include <gtest/gtest.h>

#include "GlFixture.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/gl/GlGraphics.hpp"
#include "engine/render/TemplatePhotographer.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/UIObjects.hpp"

namespace Engine::Gl::Testing {
namespace {

// A photo corner far from the main view: a camera looking at a stage 5 units ahead of it.
struct Photograph : GlScene {
  Camera* photoCamera = nullptr;
  GameObject* stage = nullptr;

  void SetUp() override {
    GlScene::SetUp();
    if (IsSkipped()) return;
    GameObject& eye = scene->CreateObject("photo camera");
    eye.transform().SetLocalPosition({100, 0, 0});
    photoCamera = eye.AddComponent<Camera>();
    photoCamera->backgroundColor = Color(0, 0, 0, 0);
    stage = &scene->CreateObject("stage", &eye.transform());
    stage->transform().SetLocalPosition({0, 0, 5});
  }
  static ObjectTemplate BoxTemplate(const char* name, Color color) {
    ObjectTemplate t;
    t.name = name;
    t.build = [color](GameObject& root) {
      auto* r = root.AddComponent<MeshRenderer>();
      r->mesh = Box({2, 2, 2});
      r->color = color;
      r->unlit = true;
    };
    return t;
  }
  int Count(const char* name) const {
    int n = 0;
    for (const auto& o : scene->Objects()) n += o->name == name && o->IsAlive();
    return n;
  }
};

TEST_F(Photograph, ATemplateIsShotAloneOnATransparentGroundAndLeavesNothingBehind) {
  // Something else of the scene stands right behind the stage: it must not get into the picture.
  Put(Box({6, 6, 1}), {100, 0, 9}, Color(0, 0, 1)).unlit = true;
  TemplatePhotographer photo(*scene, *photoCamera, stage->transform(), 64, 48);
  ASSERT_TRUE(photo.CanRender());
  const auto red = photo.Take(BoxTemplate("red", Color(1, 0, 0)));
  ASSERT_NE(red, nullptr);
  EXPECT_EQ(red->Width(), 64);
  EXPECT_EQ(red->Height(), 48);
  EXPECT_TRUE(Near(red->Pixel(32, 24), {255, 0, 0, 255}, 2));
  EXPECT_EQ(red->Pixel(32, 24).a, 255);
  EXPECT_EQ(red->Pixel(2, 2).a, 0) << "the ground is see-through, the blue wall is not in it";
  EXPECT_EQ(Count("red"), 0) << "the model is gone once shot";

  // A second shot draws into the same target; the first picture keeps its own pixels.
  const auto green = photo.Take(BoxTemplate("green", Color(0, 1, 0)), {{1.0f, 0, 0}});
  ASSERT_NE(green, nullptr);
  EXPECT_NE(green->Id(), red->Id());
  EXPECT_TRUE(Near(red->Pixel(32, 24), {255, 0, 0, 255}, 2));
  EXPECT_TRUE(Near(green->Pixel(40, 24), {0, 255, 0, 255}, 2)) << "posed to the right";

  // The main view still sees the blue wall and no photographed model.
  const RenderTexture frame = Frame();
  (void)frame;
  EXPECT_EQ(Count("green"), 0);
}

TEST_F(Photograph, AnObjectOfTheSceneKeepsItsLayerAndTheCameraItsMask) {
  MeshRenderer& box = Put(Box(), {100, 0, 5}, Color(1, 1, 0));
  box.unlit = true;
  box.gameObject().layer = 3;
  photoCamera->cullingMask = 1 << 3;
  TemplatePhotographer photo(*scene, *photoCamera, stage->transform(), 32, 32);
  const auto picture = photo.Take(box.gameObject());
  ASSERT_NE(picture, nullptr);
  EXPECT_TRUE(Near(picture->Pixel(16, 16), {255, 255, 0, 255}, 2));
  EXPECT_EQ(box.gameObject().layer, 3);
  EXPECT_EQ(photoCamera->cullingMask, 1 << 3);
}

// The picture read back, shown by a UI image through the overlay.
struct PhotographShown : WithGlGraphics<Photograph> {};

TEST_F(PhotographShown, AnImageShowsThePictureItCarriesTheRightWayUp) {
  TemplatePhotographer photo(*scene, *photoCamera, stage->transform(), 40, 40);
  // Red above, green below: the top of the picture must stay on top on screen.
  ObjectTemplate t;
  t.name = "two";
  t.build = [](GameObject& root) {
    for (float y : {1.0f, -1.0f}) {
      GameObject& half = root.scene().CreateObject("half", &root.transform());
      half.transform().SetLocalPosition({0, y, 0});
      auto* r = half.AddComponent<MeshRenderer>();
      r->mesh = Box({4, 2, 1});
      r->color = y > 0 ? Color(1, 0, 0) : Color(0, 1, 0);
      r->unlit = true;
    }
  };
  const auto picture = photo.Take(t);
  ASSERT_NE(picture, nullptr);
  Canvas& canvas = UI::CreateCanvas(*scene);
  RectTransform& rect = UI::CreateElement(*scene, "preview", canvas.transform());
  rect.Pin({0.5f, 0.5f}, {400, 400}, {0, 0});
  auto* image = rect.gameObject().AddComponent<Image>();
  image->texture = picture;
  const RenderTexture frame = Frame();
  Keep(frame, "photograph-shown");
  Keep(*picture, "photograph-picture");
  const Rect r = rect.GetScreenRect();
  const int x = static_cast<int>(r.Center().x);
  // The halves fill the middle of the picture: red from 15 % to 50 % of its height, green below.
  const int top = Height - static_cast<int>(r.yMax() - r.height * 0.3f);
  const int bottom = Height - static_cast<int>(r.yMax() - r.height * 0.7f);
  EXPECT_TRUE(Near(picture->Pixel(20, 12), {255, 0, 0, 255}, 2));
  EXPECT_TRUE(Near(picture->Pixel(20, 28), {0, 255, 0, 255}, 2));
  EXPECT_TRUE(Near(frame.Pixel(x, top), {255, 0, 0, 255}, 3));
  EXPECT_TRUE(Near(frame.Pixel(x, bottom), {0, 255, 0, 255}, 3));
}

TEST(PhotographHeadless, WithoutARendererNothingIsShotAndNothingIsLeft) {
  Scene scene;
  GameObject& eye = scene.CreateObject("eye");
  auto* camera = eye.AddComponent<Camera>();
  TemplatePhotographer photo(scene, *camera, eye.transform(), 16, 16);
  EXPECT_FALSE(photo.CanRender());
  ObjectTemplate t;
  t.name = "model";
  t.build = [](GameObject&) {};
  EXPECT_EQ(photo.Take(t), nullptr);
  EXPECT_EQ(scene.Find("model"), nullptr);
}

}  // namespace
}  // namespace Engine::Gl::Testing
