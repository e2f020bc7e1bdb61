#include <gtest/gtest.h>

#include "GlFixture.hpp"
#include "engine/gl/GlGraphics.hpp"
#include "engine/render/Light.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UIObjects.hpp"

namespace Engine::Gl::Testing {
namespace {

// A frame as busy as a level gets: a table full of items of every kind, their shadows, a burst of
// confetti and a HUD of buttons and labels, at the window's size.
struct BusyFrame : WithGlGraphics<> {
  BusyFrame() {
    samples = GlGraphicsOptions{}.samples;  // multisampled, as the game draws
    Width = 540;
    Height = 960;
  }
};

TEST_F(BusyFrame, StaysFarUnderAHundredDrawCalls) {
  camera->transform().SetLocalPosition({0, 6, -4});
  camera->transform().localRotation = Math::Euler(45, 0, 0);
  camera->backgroundColor = Color::Hex(0x9ED8F0);
  GameObject& sun = scene->CreateObject("sun");
  sun.transform().localRotation = Math::Euler(50, -30, 0);
  sun.AddComponent<Light>()->shadowPlaneHeight = 0.0f;

  MeshBuilder table;
  table.color = Color::Hex(0xB07A45);
  table.RoundedBox({4, 0.3f, 10}, 0.1f, 3, glm::translate(Matrix4(1), {0, -0.15f, 5}));
  table.color = Color::Hex(0x8A5A30);
  table.Box({4.4f, 0.3f, 0.2f}, glm::translate(Matrix4(1), {0, 0.05f, -0.1f}));
  Put(table.Share("table"), {0, 0, 0}, Color::White());

  const Color palette[9] = {Color::Hex(0xD9A05B), Color::Hex(0x8B5A2B), Color::Hex(0xF4A6C0),
                            Color::Hex(0xE58F3C), Color::Hex(0xE8C07A), Color::Hex(0xF2C14E),
                            Color::Hex(0x6A5ACD), Color::Hex(0xF7E0B5), Color::Hex(0xC0703A)};
  std::vector<MeshPtr> kinds;
  for (int k = 0; k < 9; ++k) {
    MeshBuilder b;
    b.color = palette[k];
    const float r = 0.18f + 0.03f * static_cast<float>(k);
    if (k % 3 == 0) b.Cylinder(r, 0.15f, 24, glm::translate(Matrix4(1), {0, 0.075f, 0}));
    if (k % 3 == 1) b.Torus(r * 0.75f, r * 0.3f, 24, 12, glm::translate(Matrix4(1), {0, r * 0.3f, 0}));
    if (k % 3 == 2) b.Sphere(r, 20, 12, glm::translate(Matrix4(1), {0, r, 0}));
    kinds.push_back(b.Share("kind"));
  }
  for (int i = 0; i < 60; ++i) {
    MeshRenderer& item = Put(kinds[static_cast<size_t>(i % 9)],
                             {static_cast<float>(i % 6) * 0.6f - 1.5f, 0, 1.0f + static_cast<float>(i / 6) * 0.75f},
                             Color::White(), Math::Euler(0, static_cast<float>(i) * 37.0f, 0));
    item.castShadow = true;
  }
  auto* confetti = scene->CreateObject("confetti").AddComponent<ParticleSystem>();
  confetti->transform().SetLocalPosition({0, 1, 3});
  confetti->burstCount = 300;
  confetti->colors = {Color::Hex(0xFF5A5A), Color::Hex(0x5AD15A), Color::Hex(0x5A8CFF), Color::Hex(0xFFD84A)};
  confetti->Play();

  Canvas& canvas = UI::CreateCanvas(*scene);
  for (int i = 0; i < 12; ++i) {
    RectTransform& rt = UI::CreateElement(*scene, "button", canvas.transform());
    rt.Pin({0.5f, 1.0f}, {240, 120},
           {static_cast<float>(i % 4) * 260.0f - 390.0f, -120.0f - static_cast<float>(i / 4) * 140.0f});
    auto* img = rt.gameObject().AddComponent<Image>();
    img->shape = ImageShape::RoundedRectangle;
    img->cornerRadius = 40;
    img->color = Color::Hex(0xFF8C1A);
    auto* label = UI::CreateElement(*scene, "label", rt.transform()).gameObject().AddComponent<Text>();
    label->rectTransform()->Stretch();
    label->text = "Уровень " + std::to_string(i + 1);
    label->fontSize = 40;
  }

  scene->Tick(1.0f / 60.0f);
  ASSERT_TRUE(renderer->ReadLastFrame());
  Keep(*renderer->ReadLastFrame(), "busy-frame");
  const RenderStats stats = renderer->LastStats();
  EXPECT_LE(stats.drawCalls, 20) << "9 kinds + table + shadows + particles + UI";
  EXPECT_GE(stats.drawCalls, 12);
  EXPECT_EQ(renderSystem->LastDrawList().InstanceCount(), 61u);
}

}  // namespace
}  // namespace Engine::Gl::Testing
