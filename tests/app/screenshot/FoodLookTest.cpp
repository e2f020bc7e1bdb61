#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "GameShotFixture.hpp"
#include "engine/core/Scene.hpp"
#include "engine/gl/EglOffscreenContext.hpp"
#include "engine/gl/GlRenderer.hpp"
#include "engine/gl/PngFile.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Light.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/render/Screen.hpp"
#include "game/scene/ItemTemplates.hpp"
#include "game/scene/look/FoodMeshes.hpp"
#include "game/scene/look/TableLook.hpp"

namespace ShotTesting {
namespace {

using Engine::Color;
using Engine::Rgba8;
using Engine::Vector3;

constexpr int Size = 160;              // pixels of each food's picture
const Rgba8 Backdrop{0, 255, 0, 255};  // a green no food has
const Color BackdropColour{0.0f, 1.0f, 0.0f, 1.0f};

// Each food drawn alone from straight above, orthographic, filling a square picture whose edge is
// 2.4 radii of its collider: a pixel is (2.4 r / Size) world units.
class FoodLook : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string why;
    context = Engine::Gl::EglOffscreenContext::Create(why);
    if (!context) GTEST_SKIP() << "no offscreen OpenGL ES here: " << why;
    Engine::Screen::SetSize(Size, Size);
    scene = std::make_unique<Engine::Scene>();
    render = &scene->AddSystem<Engine::RenderSystem>();
    Engine::Gl::GlRendererOptions options;
    options.samples = 0;  // hard edges: a pixel is food or backdrop
    auto backend = std::make_unique<Engine::Gl::GlRenderer>(options);
    renderer = backend.get();
    render->SetBackend(std::move(backend));
    Engine::GameObject& cam = scene->CreateObject("camera");
    cam.tag = "MainCamera";
    cam.transform().SetPosition(Vector3(0.0f, 5.0f, 0.0f));
    cam.transform().SetRotation(Engine::Math::Euler(90.0f, 0.0f, 0.0f));
    camera = cam.AddComponent<Engine::Camera>();
    camera->orthographic = true;
    camera->backgroundColor = BackdropColour;
    Engine::GameObject& sun = scene->CreateObject("sun");
    sun.transform().SetRotation(Engine::Math::Euler(60.0f, -30.0f, 0.0f));
    sun.AddComponent<Engine::Light>()->shadowStrength = 0.0f;
    food = scene->CreateObject("food").AddComponent<Engine::MeshRenderer>();
  }
  void TearDown() override {
    scene.reset();
    context.reset();
    Engine::Screen::Reset();
  }

  // Food pixels of `kind`, seen from above.
  Engine::RenderTexture Draw(ItemType kind) {
    const ItemShape shape = ItemShapeOf(kind);
    camera->orthographicSize = 1.2f * shape.radius;
    food->mesh = FoodMesh(kind);
    scene->Tick(1.0f / 60.0f);
    std::optional<Engine::RenderTexture> picture = renderer->ReadLastFrame();
    if (!picture) throw std::runtime_error("nothing drawn");
    return *picture;
  }

  std::unique_ptr<Engine::Gl::EglOffscreenContext> context;
  std::unique_ptr<Engine::Scene> scene;
  Engine::RenderSystem* render = nullptr;
  Engine::Gl::GlRenderer* renderer = nullptr;
  Engine::Camera* camera = nullptr;
  Engine::MeshRenderer* food = nullptr;
};

bool IsFood(Rgba8 p) { return !(p.r < 8 && p.g > 247 && p.b < 8); }

// Where the food lies in its picture, measured against its collider's circle.
struct Silhouette {
  float insideCircle = 0;   // share of the collider's circle the food covers
  float outsideCircle = 0;  // food pixels beyond 1.05 radii, as a share of all food pixels
  float boxFill = 0;        // share of the food's own bounding box it covers
  bool centreOpen = false;  // the backdrop shows at the very centre
  Color mean;               // the food's average colour
};

Silhouette Measure(const Engine::RenderTexture& picture) {
  Silhouette s;
  const float centre = Size * 0.5f, radius = Size / 2.4f;  // the collider's radius in pixels
  int food = 0, inCircle = 0, circle = 0, outside = 0;
  int x0 = Size, y0 = Size, x1 = -1, y1 = -1;
  double r = 0, g = 0, b = 0;
  for (int y = 0; y < Size; ++y)
    for (int x = 0; x < Size; ++x) {
      const Rgba8 p = picture.Pixel(x, y);
      const float d = std::hypot(x + 0.5f - centre, y + 0.5f - centre);
      const bool isFood = IsFood(p);
      if (d <= radius) {
        ++circle;
        inCircle += isFood;
      }
      if (!isFood) continue;
      ++food;
      outside += d > radius * 1.05f;
      x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
      r += p.r, g += p.g, b += p.b;
    }
  if (food == 0) return s;
  s.insideCircle = static_cast<float>(inCircle) / static_cast<float>(circle);
  s.outsideCircle = static_cast<float>(outside) / static_cast<float>(food);
  s.boxFill = static_cast<float>(food) / static_cast<float>((x1 - x0 + 1) * (y1 - y0 + 1));
  s.centreOpen = !IsFood(picture.Pixel(Size / 2, Size / 2));
  s.mean = {static_cast<float>(r / food / 255), static_cast<float>(g / food / 255), static_cast<float>(b / food / 255)};
  return s;
}

float Distance(const Color& a, const Color& b) {
  return std::sqrt((a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) + (a.b - b.b) * (a.b - b.b));
}

// Items touch where their colliders do: a food that fell short of its collider would seem to bump
// into thin air, one that spilled over it would sink into its neighbours.
TEST_F(FoodLook, EachFoodFillsItsColliderSeenFromAboveAndStaysInsideIt) {
  struct Case {
    ItemType kind;
    float minCover;  // of the collider's circle
  } cases[] = {{ItemType::Cookie, 0.9f},
               {ItemType::Muffin, 0.9f},
               {ItemType::CupCake, 0.85f},
               {ItemType::Donut, 0.85f},
               {ItemType::Pancake, 0.9f},
               {ItemType::Waffle, 0.6f},
               {ItemType::BlueberryCheesecake, 0.45f},
               {ItemType::PieceOfCake, 0.45f},
               {ItemType::Pie, 0.9f}};
  for (const Case& c : cases) {
    const Silhouette s = Measure(Draw(c.kind));
    EXPECT_GE(s.insideCircle, c.minCover) << ToString(c.kind);
    EXPECT_LE(s.outsideCircle, 0.01f) << ToString(c.kind);
  }
}

// What tells the shapes apart at a glance: the donut's hole, the waffle's square, the slices' wedges.
TEST_F(FoodLook, TheOutlinesThatNameAFoodShow) {
  const Silhouette donut = Measure(Draw(ItemType::Donut));
  EXPECT_TRUE(donut.centreOpen) << "the donut's hole";
  for (ItemType round : {ItemType::Cookie, ItemType::Pancake, ItemType::Pie}) {
    const Silhouette s = Measure(Draw(round));
    EXPECT_FALSE(s.centreOpen) << ToString(round);
    EXPECT_NEAR(s.boxFill, 0.785f, 0.05f) << ToString(round) << " is round";
  }
  EXPECT_GT(Measure(Draw(ItemType::Waffle)).boxFill, 0.93f) << "the waffle is square";
  for (ItemType slice : {ItemType::BlueberryCheesecake, ItemType::PieceOfCake})
    EXPECT_LT(Measure(Draw(slice)).boxFill, 0.7f) << ToString(slice) << " is a wedge";
}

// Seen from above, no two kinds share their look: their average colours stay apart, and each food
// shows the colour its top is known by.
TEST_F(FoodLook, NoTwoKindsLookAlikeFromAbove) {
  std::vector<Silhouette> looks;
  for (ItemType kind : AllItemTypes) {
    const Engine::RenderTexture picture = Draw(kind);
    looks.push_back(Measure(picture));
    const int top = CountPixels(picture, {0, 0, Size, Size},
                                [&](Rgba8 p) { return IsFood(p) && NearInHue(p, FoodTopColour(kind)); });
    EXPECT_GT(top, Size * Size / 25) << ToString(kind) << " shows too little of its top colour";
  }
  for (std::size_t i = 0; i < looks.size(); ++i)
    for (std::size_t j = i + 1; j < looks.size(); ++j)
      EXPECT_GT(Distance(looks[i].mean, looks[j].mean), 0.08f)
          << ToString(AllItemTypes[i]) << " and " << ToString(AllItemTypes[j]) << " look alike";
}

// All nine on the wooden top, under the game's light, seen at a slant as the player sees the table:
// each shows its top colour where its top is, and the wood shows between them.
TEST_F(FoodLook, ALineupOnTheTableShowsEachFoodsTopColourAtItsPlace) {
  Engine::Screen::SetSize(540, 960);
  camera->orthographic = false;
  camera->transform().SetPosition(Vector3(0.0f, 4.6f, 0.2f));
  camera->transform().LookAt(Vector3(0.0f, 0.0f, 5.2f));
  camera->backgroundColor = Color::Hex(0x2F6E7A);
  food->gameObject().SetActive(false);
  Engine::GameObject& top = scene->CreateObject("top");
  top.transform().SetPosition(Vector3(0.0f, -0.25f, 5.0f));
  top.AddComponent<Engine::MeshRenderer>()->mesh = PlankTopMesh(Vector3(4.4f, 0.5f, 7.0f), TableWood::Top, "top");
  std::vector<Vector3> places;
  for (int i = 0; i < 9; ++i) {
    const Vector3 at(-1.45f + 1.45f * static_cast<float>(i % 3), 0.0f, 3.4f + 1.6f * static_cast<float>(i / 3));
    Engine::GameObject& item = scene->CreateObject(std::string(ToString(AllItemTypes[i])));
    item.transform().SetPosition(at);
    auto* renderer = item.AddComponent<Engine::MeshRenderer>();
    renderer->mesh = FoodMesh(AllItemTypes[i]);
    renderer->castShadow = true;
    places.push_back(at);
  }
  scene->Tick(1.0f / 60.0f);
  const Engine::RenderTexture picture = *renderer->ReadLastFrame();
  const char* dir = std::getenv("SNACK_SHOTS_DIR");
  if (dir && *dir) Engine::Gl::WritePng(picture, std::string(dir) + "/foods.png");
  for (int i = 0; i < 9; ++i) {
    const ItemType kind = AllItemTypes[i];
    // A patch around the middle of the food's top.
    const Vector3 s = camera->WorldToScreenPoint(places[i] + Vector3(0.0f, ItemShapeOf(kind).height, 0.0f));
    const int x = static_cast<int>(s.x), y = 960 - static_cast<int>(s.y);
    const PictureRect patch{x - 12, y - 8, x + 12, y + 8};
    const int matching = CountPixels(picture, patch, [&](Rgba8 p) { return NearInHue(p, FoodTopColour(kind), 0.08f); });
    EXPECT_GE(matching, 24 * 16 / 5) << ToString(kind) << " at " << x << "," << y << " shows "
                                     << Describe(picture.Pixel(x, y));
  }
  const Vector3 between = camera->WorldToScreenPoint(Vector3(-0.72f, 0.0f, 4.2f));
  const Rgba8 wood = picture.Pixel(static_cast<int>(between.x), 960 - static_cast<int>(between.y));
  EXPECT_TRUE(NearInHue(wood, TableWood::Top, 0.08f)) << "between the foods: " << Describe(wood);
}

}  // namespace
}  // namespace ShotTesting
