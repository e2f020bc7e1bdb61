// The CPU side of rendering a busy level against the simulation of the same level, in one run.
//   BM_Simulate*      one frame of the scene with no renderer: physics (60 bodies), hooks, particles
//   BM_BuildDrawList  what rendering costs the CPU before the driver: the 3D draw list and the UI quads
//                     (BM_BuildScene and BM_BuildUi: each half alone)
//   BM_Submit         handing a built list to OpenGL ES (Mesa's rasteriser then works on its own threads)
// Quote BuildDrawList / Simulate as the ratio; the target is at most 1.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

#include "engine/core/Scene.hpp"
#include "engine/core/Time.hpp"
#include "engine/gl/EglOffscreenContext.hpp"
#include "engine/gl/GlGraphics.hpp"
#include "engine/log/Log.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/CylinderCollider.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/CameraView.hpp"
#include "engine/render/Light.hpp"
#include "engine/render/MeshBuilder.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/render/Screen.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UIObjects.hpp"

using namespace Engine;

namespace {

std::vector<Rigidbody*> bodies;

void Compose(Scene& scene) {
  bodies.clear();
  GameObject& cam = scene.CreateObject("camera");
  cam.tag = "MainCamera";
  cam.transform().SetLocalPosition({0, 6, -4});
  cam.transform().localRotation = Math::Euler(45, 0, 0);
  cam.AddComponent<Camera>();
  scene.CreateObject("sun").AddComponent<Light>();

  MeshBuilder table;
  table.RoundedBox({4, 0.3f, 10}, 0.1f, 3);
  GameObject& top = scene.CreateObject("table");
  top.transform().SetLocalPosition({0, -0.15f, 5});
  top.AddComponent<MeshRenderer>()->mesh = table.Share("table");
  top.AddComponent<BoxCollider>()->size = {4, 0.3f, 10};

  std::vector<MeshPtr> kinds;
  for (int k = 0; k < 9; ++k) {
    MeshBuilder b;
    b.Cylinder(0.25f, 0.2f, 24);
    b.Torus(0.18f, 0.05f, 24, 12, glm::translate(Matrix4(1), {0, 0.1f, 0}));
    kinds.push_back(b.Share("kind"));
  }
  for (int i = 0; i < 60; ++i) {
    GameObject& item = scene.CreateObject("item");
    item.transform().SetLocalPosition({static_cast<float>(i % 6) * 0.6f - 1.5f, 0.2f + static_cast<float>(i % 3) * 0.3f,
                                       1.0f + static_cast<float>(i / 6) * 0.75f});
    auto* r = item.AddComponent<MeshRenderer>();
    r->mesh = kinds[static_cast<size_t>(i % 9)];
    r->castShadow = true;
    auto* c = item.AddComponent<CylinderCollider>();
    c->radius = 0.25f;
    c->height = 0.2f;
    bodies.push_back(item.AddComponent<Rigidbody>());
  }
  auto* confetti = scene.CreateObject("confetti").AddComponent<ParticleSystem>();
  confetti->burstCount = 300;
  confetti->emissionRate = 300;
  confetti->loop = true;
  confetti->lifetime = 1.0f;
  confetti->Play();

  Canvas& canvas = UI::CreateCanvas(scene);
  for (int i = 0; i < 16; ++i) {
    RectTransform& rt = UI::CreateElement(scene, "button", canvas.transform());
    rt.Pin({0.5f, 1.0f}, {240, 120},
           {static_cast<float>(i % 4) * 260.0f - 390.0f, -120.0f - static_cast<float>(i / 4) * 140.0f});
    auto* img = rt.gameObject().AddComponent<Image>();
    img->shape = ImageShape::RoundedRectangle;
    img->cornerRadius = 40;
    auto* label = UI::CreateElement(scene, "label", rt.transform()).gameObject().AddComponent<Text>();
    label->rectTransform()->Stretch();
    label->text = "Score 12345";
    label->fontSize = 40;
  }
}

struct World {
  std::unique_ptr<Gl::EglOffscreenContext> context;
  std::unique_ptr<Scene> scene;
  std::unique_ptr<Gl::GlGraphics> graphics;
  RenderSystem* render = nullptr;
  explicit World(bool withRenderer) {
    Screen::SetSize(540, 960);
    std::string why;
    context = Gl::EglOffscreenContext::Create(why);
    if (!context) {
      Log::Error("bench", "no offscreen context: {}", why);
      std::exit(1);
    }
    scene = std::make_unique<Scene>();
    scene->AddSystem<PhysicsWorld>();
    render = &scene->AddSystem<RenderSystem>();
    // Both worlds measure text with the real font; the simulation world then drops the renderer,
    // as the headless game runs.
    graphics = Gl::GlGraphics::Install(*scene, {}, why);
    if (!graphics) {
      Log::Error("bench", "no renderer: {}", why);
      std::exit(1);
    }
    if (!withRenderer) render->SetBackend(nullptr);
    Compose(*scene);
    for (int i = 0; i < 30; ++i) scene->Tick(1.0f / 60.0f);
  }
  ~World() {
    graphics.reset();
    scene.reset();
  }
};

void BM_SimulateResting(benchmark::State& state) {
  World w(false);
  for (int i = 0; i < 200; ++i) w.scene->Tick(1.0f / 60.0f);  // let the table settle
  for (auto _ : state) w.scene->Tick(1.0f / 60.0f);
}
BENCHMARK(BM_SimulateResting)->Unit(benchmark::kMicrosecond);

void BM_SimulateAwake(benchmark::State& state) {
  World w(false);
  for (auto _ : state) {
    for (Rigidbody* b : bodies) b->WakeUp();
    w.scene->Tick(1.0f / 60.0f);
  }
}
BENCHMARK(BM_SimulateAwake)->Unit(benchmark::kMicrosecond);

void BM_BuildDrawList(benchmark::State& state) {
  World w(true);
  DrawList list;
  const RenderView view = *MainCameraView(*w.scene);
  for (auto _ : state) {
    w.render->Build(*w.scene, view, true, list);
    benchmark::DoNotOptimize(list.uiVertices.data());
  }
  state.counters["instances"] = static_cast<double>(list.InstanceCount());
  state.counters["particles"] = static_cast<double>(list.particles.size());
  state.counters["uiQuads"] = static_cast<double>(list.uiIndices.size() / 6);
  state.counters["drawCalls"] = list.PlannedDrawCalls();
}
BENCHMARK(BM_BuildDrawList)->Unit(benchmark::kMicrosecond);

// The two halves of BuildDrawList: the 3D scene alone, and the UI alone.
void BM_BuildScene(benchmark::State& state) {
  World w(true);
  DrawList list;
  const RenderView view = *MainCameraView(*w.scene);
  for (auto _ : state) w.render->Build(*w.scene, view, false, list);
}
BENCHMARK(BM_BuildScene)->Unit(benchmark::kMicrosecond);

void BM_BuildUi(benchmark::State& state) {
  World w(true);
  DrawList list;
  for (auto _ : state) {
    list.uiVertices.clear();
    list.uiIndices.clear();
    list.uiBatches.clear();
    w.graphics->Overlay().Build(*w.scene, list);
  }
}
BENCHMARK(BM_BuildUi)->Unit(benchmark::kMicrosecond);

void BM_Submit(benchmark::State& state) {
  World w(true);
  DrawList list;
  w.render->Build(*w.scene, *MainCameraView(*w.scene), true, list);
  for (auto _ : state) w.graphics->Renderer().Submit(list);
  state.counters["drawCalls"] = w.graphics->Renderer().LastStats().drawCalls;
}
BENCHMARK(BM_Submit)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
