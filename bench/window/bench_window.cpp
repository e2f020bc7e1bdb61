// The window build on a busy level (level 40: sixteen foods, launches, merges, bursts), in one run:
//   BM_GameSimulate        one frame of the headless game: physics, hooks, tweens, particles (baseline)
//   BM_GameBuildDrawList   the CPU side of drawing the same game: the 3D draw list and the UI quads
//                          (counters: the draw calls the frame makes). First argument: 0 the whole
//                          list, 1 the 3D part alone, 2 the UI alone. Second: 0 builds one moment over
//                          and over (warm caches, as the engine's bench/render does), 1 builds each
//                          next moment of play right after the rasteriser drew the last (as a frame
//                          of the window does)
//   BM_PeakMemory/...      the game binary's peak resident memory (ru_maxrss), run as a player would:
//                          headless (baseline), a screenshot run that plays the level drawing every
//                          frame, and the window under a virtual display for a few seconds
// Quote BuildDrawList / Simulate and each peak / the headless peak as ratios; the targets are a ratio
// of at most 1, at most 100 draw calls and under 150 MB for the window.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/snackasaurus/screenshot/OffscreenGame.hpp"
#include "app/snackasaurus/sim/AutoPlayer.hpp"
#include "engine/core/Random.hpp"
#include "engine/gl/AtlasFontMetrics.hpp"
#include "engine/gl/FontAtlas.hpp"
#include "engine/input/Input.hpp"
#include "engine/render/CameraView.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/render/Screen.hpp"
#include "engine/store/Store.hpp"
#include "engine/ui/FontMetrics.hpp"
#include "game/framework/save/GameState.hpp"
#include "game/framework/save/Prefs.hpp"
#include "game/framework/save/TestHooks.hpp"
#include "game/scene/GameScene.hpp"
#include "game/screens/home/HomePanel.hpp"

namespace fs = std::filesystem;

namespace {

constexpr int BusyLevelIndex = 39;  // level 40
constexpr float Frame = 1.0f / 60.0f;
constexpr int WarmUpFrames = 60 * 8;  // launches and merges under way, the table full

// Fresh saves in memory that say level 40 is next and the policy was accepted.
void FreshSaves() {
  Engine::Store::SetDefault(Engine::Store::OpenInMemory());
  SaveSystem::Internal::ResetForTests();
  GameState::Default().Get<LevelIndexSavable>()->SetValue(BusyLevelIndex);
  GameState::Default().Get<PolicyAcceptedSavable>()->SetValue(true);
  Engine::Random::Seed(40);
  Engine::Input::Reset();
}

// Starts the level and lets the sim's finger play it for a while.
std::unique_ptr<Sim::AutoPlayer> PlayInto(Engine::Scene& scene, void (*tick)(Engine::Scene&)) {
  for (int i = 0; i < 30; ++i) tick(scene);
  if (auto* home = scene.FindObjectOfType<HomePanel>(true)) home->OnPlayButtonClicked();
  auto player = std::make_unique<Sim::AutoPlayer>(FindTableSceneParts(scene));
  for (int i = 0; i < WarmUpFrames; ++i) {
    player->BeforeFrame();
    tick(scene);
  }
  return player;
}

void Tick(Engine::Scene& scene) { scene.Tick(Frame); }

void BM_GameSimulate(benchmark::State& state) {
  FreshSaves();
  Engine::Screen::SetSize(540, 960);
  // The headless game measures text with the same font as the drawn one.
  std::string why;
  auto font = Engine::Gl::FontAtlas::Load(Engine::Gl::FontAtlas::DefaultFontPath(), why);
  if (font) Engine::FontMetrics::SetCurrent(std::make_shared<Engine::Gl::AtlasFontMetrics>(font));
  auto scene = std::make_unique<Engine::Scene>();
  ComposeGameScene(*scene);
  auto player = PlayInto(*scene, Tick);
  for (auto _ : state) {
    player->BeforeFrame();
    scene->Tick(Frame);
  }
  state.counters["objects"] = static_cast<double>(scene->ObjectCount());
  scene.reset();
  Engine::FontMetrics::SetCurrent(nullptr);
}
BENCHMARK(BM_GameSimulate)->Unit(benchmark::kMicrosecond);

void BM_GameBuildDrawList(benchmark::State& state) {
  FreshSaves();
  std::string why;
  std::unique_ptr<App::OffscreenGame> game = App::OffscreenGame::Create(why);
  if (!game) {
    state.SkipWithError(("no offscreen context: " + why).c_str());
    return;
  }
  game->SetDrawEveryFrame(false);  // the warm-up need not rasterise
  auto player = PlayInto(game->Scene(), Tick);
  game->SetDrawEveryFrame(true);
  Engine::RenderSystem& render = game->Play().graphics->System();
  Engine::DrawList list;
  for (auto _ : state) {
    if (state.range(1)) {
      state.PauseTiming();
      player->BeforeFrame();
      game->Frames(1);  // the next moment of play, drawn
      state.ResumeTiming();
    }
    if (state.range(0) == 2) {
      list.uiVertices.clear();
      list.uiIndices.clear();
      list.uiBatches.clear();
      game->Play().graphics->Overlay().Build(game->Scene(), list);
    } else {
      render.Build(game->Scene(), *Engine::MainCameraView(game->Scene()), state.range(0) == 0, list);
    }
    benchmark::DoNotOptimize(list.uiVertices.data());
  }
  state.counters["drawCalls"] = list.PlannedDrawCalls();
  state.counters["drawCallsSubmitted"] = render.LastStats().drawCalls;
  state.counters["instances"] = static_cast<double>(list.InstanceCount());
  state.counters["particles"] = static_cast<double>(list.particles.size());
  state.counters["uiQuads"] = static_cast<double>(list.uiIndices.size() / 6);
  game.reset();
  Engine::FontMetrics::SetCurrent(nullptr);
}
BENCHMARK(BM_GameBuildDrawList)->ArgsProduct({{0, 1, 2}, {0, 1}})->Unit(benchmark::kMicrosecond);

// ---- peak memory of the game binary -------------------------------------------------------------

// A store that says level 40 is next and the policy was accepted, in a folder of its own.
fs::path BusySaves(const std::string& name) {
  const fs::path dir = fs::temp_directory_path() / ("snack-bench-" + std::to_string(::getpid()) + "-" + name);
  fs::remove_all(dir);
  fs::create_directories(dir);
  Engine::Store::SetDefault(Engine::Store::Open(dir / "store.db"));
  SaveSystem::Internal::ResetForTests();
  GameState::Default().Get<LevelIndexSavable>()->SetValue(BusyLevelIndex);
  GameState::Default().Get<PolicyAcceptedSavable>()->SetValue(true);
  Prefs::Save();
  SaveSystem::Internal::ResetForTests();
  Engine::Store::SetDefault(nullptr);
  return dir;
}

// Runs the command (argv) and returns its peak resident memory in KiB; -1 when it failed.
long PeakKib(const std::vector<std::string>& argv, std::string& output) {
  int pipeFd[2];
  if (pipe(pipeFd) != 0) return -1;
  const pid_t pid = fork();
  if (pid < 0) return -1;
  if (pid == 0) {
    dup2(pipeFd[1], STDOUT_FILENO);
    dup2(pipeFd[1], STDERR_FILENO);
    close(pipeFd[0]);
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execvp(args[0], args.data());
    _exit(127);
  }
  close(pipeFd[1]);
  char buffer[512];
  for (ssize_t n; (n = read(pipeFd[0], buffer, sizeof buffer)) > 0;) output.append(buffer, static_cast<size_t>(n));
  close(pipeFd[0]);
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  return usage.ru_maxrss;
}

// The helper mode: measures one command and prints its peak, so that a wrapper (the virtual display)
// does not count itself.
int MeasureChild(int argc, char** argv) {
  std::vector<std::string> command(argv + 2, argv + argc);
  std::string output;
  const long kib = PeakKib(command, output);
  std::fputs(output.c_str(), stderr);
  std::printf("peak-kib %ld\n", kib);
  return kib < 0 ? 1 : 0;
}

double headlessPeakMb = 0.0;

enum class RunKind { Headless, Screenshot, Window };

// Launches on the busy level, as a finger would: press the waiting item, slide it, let go.
std::string LaunchScript() {
  std::string script = "tap 270 740; frames 90";
  const int xs[] = {200, 330, 250, 300, 230, 280};
  for (int x : xs)
    script +=
        "; down 270 760; move " + std::to_string(x) + " 760 8; frames 3; up " + std::to_string(x) + " 760; frames 75";
  return script;
}

void BM_PeakMemory(benchmark::State& state) {
  const auto kind = static_cast<RunKind>(state.range(0));
  const fs::path dir = BusySaves(std::to_string(state.range(0)));
  std::vector<std::string> command;
  const std::string exe = SNACK_GAME_EXE;
  if (kind == RunKind::Window) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) {
      if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) {
        state.SkipWithError("no display and no xvfb-run");
        return;
      }
      command = {"xvfb-run", "-a", "-s", "-screen 0 540x960x24"};
    }
  }
  // A child keeps the peak of the process it was forked from, so this one, grown by the benchmarks
  // above, does not measure directly: a fresh copy of this program in its helper mode does.
  char self[4096] = {};
  if (readlink("/proc/self/exe", self, sizeof self - 1) <= 0) return state.SkipWithError("cannot find this program");
  command.insert(command.end(), {self, "--measure-child", exe});
  if (kind == RunKind::Window) {
    command.insert(command.end(), {"--frames", "300"});
  } else if (kind == RunKind::Headless) {
    command.insert(command.end(), {"--headless", "--frames", "600"});
  } else {
    command.insert(command.end(),
                   {"--screenshot", (dir / "busy.png").string(), "--frames", "600", "--script", LaunchScript()});
  }
  command.insert(command.end(), {"--seed", "40", "--data-dir", dir.string()});
  long kib = -1;
  std::string output;
  for (auto _ : state) {
    output.clear();
    kib = PeakKib(command, output);
  }
  if (kib >= 0) {
    const auto at = output.find("peak-kib ");
    kib = at == std::string::npos ? -1 : std::atol(output.c_str() + at + 9);
  }
  fs::remove_all(dir);
  if (kib < 0) {
    state.SkipWithError(("the run failed: " + output.substr(0, 400)).c_str());
    return;
  }
  const double mb = static_cast<double>(kib) / 1024.0;
  state.counters["peakMB"] = mb;
  if (kind == RunKind::Headless) headlessPeakMb = mb;
  if (headlessPeakMb > 0.0) state.counters["vsHeadless"] = mb / headlessPeakMb;
  if (kind == RunKind::Screenshot) {
    const auto at = output.find(" draw calls");
    const auto open = output.rfind('(', at);
    if (at != std::string::npos && open != std::string::npos)
      state.counters["lastFrameDrawCalls"] = std::atof(output.c_str() + open + 1);
  }
}
BENCHMARK(BM_PeakMemory)
    ->Arg(static_cast<int>(RunKind::Headless))
    ->Arg(static_cast<int>(RunKind::Screenshot))
    ->Arg(static_cast<int>(RunKind::Window))
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (argc > 2 && std::string(argv[1]) == "--measure-child") return MeasureChild(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
