// What photographing the collection's previews costs against one frame of the game, in one run,
// with the real renderer (EGL offscreen, 540 × 960 as the screenshots):
//   BM_GameFrame      one frame of the home screen, drawn and finished (the baseline)
//   BM_OnePreview     one skin photographed at the preview size (screen width × width / 1.5) and read
//                     back: what the generator adds to each frame it works in
//   BM_AllPreviews    every skin of the collection at once: what the first frame would wait for if
//                     the previews were all taken there
// Quote OnePreview / GameFrame and AllPreviews / GameFrame as ratios.
#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "app/snackasaurus/screenshot/OffscreenGame.hpp"
#include "bench/support/RepetitionReporter.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Screen.hpp"
#include "engine/render/TemplatePhotographer.hpp"
#include "game/meta/collection/Collection.hpp"
#include "game/meta/collection/CollectionPreviewGenerator.hpp"

namespace {

std::unique_ptr<App::OffscreenGame> game;

App::OffscreenGame& Game() {
  if (!game) {
    std::string why;
    game = App::OffscreenGame::Create(why);
    if (!game) {
      std::fprintf(stderr, "no offscreen renderer here: %s\n", why.c_str());
      std::exit(1);
    }
    game->Frames(60);  // settled on the home screen, the previews taken
  }
  return *game;
}

// A photographer on the game's own preview camera and stage.
std::unique_ptr<Engine::TemplatePhotographer> Photographer() {
  Engine::Scene& scene = Game().Scene();
  auto* generator = scene.FindObjectOfType<CollectionPreviewGenerator>(true);
  generator->gameObject().SetActive(true);  // it switched itself off when done; its camera is on it
  const int w = Engine::Screen::Width(), h = static_cast<int>(static_cast<float>(w) / generator->aspectRatio);
  return std::make_unique<Engine::TemplatePhotographer>(scene, *generator->renderCamera.Get(),
                                                        generator->content->transform(), w, h);
}

Engine::PhotoPose Pose() {
  Engine::PhotoPose pose;
  pose.localPosition = {0.0f, -1.5f, -1.0f};
  pose.localRotation = Engine::Math::Euler(0.0f, 180.0f, 0.0f);
  return pose;
}

void BM_GameFrame(benchmark::State& state) {
  App::OffscreenGame& g = Game();
  for (auto _ : state) g.Frames(1);
}

void BM_OnePreview(benchmark::State& state) {
  auto photo = Photographer();
  Collectible* skin = Collection::Instance()->Collectibles().back();
  for (auto _ : state) {
    auto picture = photo->Take(*skin->Template(), Pose());
    glFinish();
    benchmark::DoNotOptimize(picture);
  }
}

void BM_AllPreviews(benchmark::State& state) {
  auto photo = Photographer();
  const auto all = Collection::Instance()->Collectibles();
  for (auto _ : state) {
    for (Collectible* c : all) {
      auto picture = photo->Take(*c->Template(), Pose());
      benchmark::DoNotOptimize(picture);
    }
    glFinish();
  }
  state.counters["previews"] = static_cast<double>(all.size());
}

BENCHMARK(BM_GameFrame)->Name("GameFrame")->Iterations(60)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OnePreview)->Name("OnePreview")->Iterations(30)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AllPreviews)->Name("AllPreviews")->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("SNACK_DATA_DIR")) setenv("SNACK_DATA_DIR", SNACK_SOURCE_DIR "/data", 1);
  // A save of its own, never the player's.
  char store[] = "/tmp/snack-bench-economy-XXXXXX";
  if (!std::getenv("SNACKASAURUS_STORE_DIR") && mkdtemp(store)) setenv("SNACKASAURUS_STORE_DIR", store, 1);
  const auto consoleOptions = Bench::ConsoleOptions(argc, argv);
  benchmark::Initialize(&argc, argv);
  Bench::RepetitionReporter reporter(consoleOptions);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const auto frame = reporter.Seconds("GameFrame");
  for (const char* name : {"OnePreview", "AllPreviews"}) {
    const Bench::Spread ratio = Bench::SpreadOf(Bench::PairedRatios(reporter.Seconds(name), frame));
    if (ratio.count > 0) std::printf("%s / GameFrame = %s\n", name, Bench::Describe(ratio).c_str());
  }
  game.reset();
  benchmark::Shutdown();
}
