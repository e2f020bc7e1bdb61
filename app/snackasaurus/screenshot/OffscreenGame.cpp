#include "app/snackasaurus/screenshot/OffscreenGame.hpp"

#include <GLES3/gl3.h>

#include "app/snackasaurus/screenshot/UiLookup.hpp"
#include "engine/gl/PngFile.hpp"
#include "engine/input/Input.hpp"
#include "engine/render/CameraView.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/render/Screen.hpp"

namespace App {

std::unique_ptr<OffscreenGame> OffscreenGame::Create(std::string& why, int width, int height, SceneMode mode) {
  auto game = std::unique_ptr<OffscreenGame>(new OffscreenGame());
  game->context_ = Engine::Gl::EglOffscreenContext::Create(why);
  if (!game->context_) return nullptr;
  Engine::Screen::SetSize(width, height);
  game->scene_ = std::make_unique<Engine::Scene>();
  game->play_ = ComposePlayScene(*game->scene_, false, Engine::AudioBackendKind::None, why, mode);
  if (!game->play_.graphics) return nullptr;
  return game;
}

OffscreenGame::~OffscreenGame() {
  // The renderer frees its GPU objects with the scene, while the context is still current.
  scene_.reset();
  play_.graphics.reset();
  context_.reset();
}

void OffscreenGame::Frames(int count) {
  for (int i = 0; i < count; ++i) {
    scene_->Tick(FrameSeconds);
    // With no window there is no swap to pace the driver: a software rasteriser then queues frame
    // after frame and its memory grows by megabytes a frame. Waiting for each frame keeps it flat
    // (and is faster, as the queue never backs up).
    glFinish();
    ++frames_;
  }
}

Engine::Vector2 OffscreenGame::ScreenPoint(Engine::Vector2 scriptPoint) const {
  return ScriptPointToScreen(scriptPoint, Engine::Screen::Width(), Engine::Screen::Height());
}

bool OffscreenGame::Run(const ScriptStep& step, std::string& why) {
  using Kind = ScriptStep::Kind;
  switch (step.kind) {
    case Kind::Down:
      Engine::Input::FeedPointer(true, ScreenPoint(step.point));
      Frames(1);
      break;
    case Kind::Up:
      Engine::Input::FeedPointer(false, ScreenPoint(step.point));
      Frames(1);
      break;
    case Kind::Tap:
      Engine::Input::FeedPointer(true, ScreenPoint(step.point));
      Frames(1);
      Engine::Input::FeedPointer(false, ScreenPoint(step.point));
      Frames(1);
      break;
    case Kind::Move: {
      // A straight slide, one stretch per frame, as a finger moves.
      const Engine::Vector2 from = Engine::Input::PointerPosition(), to = ScreenPoint(step.point);
      for (int i = 1; i <= step.frames; ++i) {
        Engine::Input::MovePointer(from + (to - from) * (static_cast<float>(i) / static_cast<float>(step.frames)));
        Frames(1);
      }
      break;
    }
    case Kind::Frames: Frames(step.frames); break;
    case Kind::Shot:
      // Before the first frame the panels have not yet hidden themselves: the picture a player sees
      // first is that of the first frame.
      if (frames_ == 0) Frames(1);
      if (!Save(step.path)) {
        why = "cannot write the picture to " + step.path;
        return false;
      }
      break;
    case Kind::Press: {
      const std::optional<Engine::Vector2> at = PressPointOfUi(*scene_, step.name, why);
      if (!at) {
        why = "press " + step.name + " after " + std::to_string(frames_) + " frames: " + why;
        return false;
      }
      Engine::Input::FeedPointer(true, *at);
      Frames(1);
      Engine::Input::FeedPointer(false, *at);
      Frames(1);
      break;
    }
    case Kind::Expect:
      if (!FindShownUi(*scene_, step.name, why)) {
        why = "expect " + step.name + " after " + std::to_string(frames_) + " frames: " + why;
        return false;
      }
      break;
  }
  return true;
}

bool OffscreenGame::Run(const std::vector<ScriptStep>& steps, std::string& why) {
  for (const ScriptStep& step : steps)
    if (!Run(step, why)) return false;
  return true;
}

void OffscreenGame::SetDrawEveryFrame(bool full) {
  drawEveryFrame_ = full;
  Engine::RenderSystem& system = play_.graphics->System();
  if (full) {
    system.viewSource = Engine::MainCameraView;
    return;
  }
  system.viewSource = [](Engine::Scene& scene) {
    std::optional<Engine::RenderView> view = Engine::MainCameraView(scene);
    if (view) view->width = view->height = 1;
    return view;
  };
}

std::optional<Engine::RenderTexture> OffscreenGame::Picture() const {
  if (frames_ == 0) return std::nullopt;
  if (drawEveryFrame_) return play_.graphics->Renderer().ReadLastFrame();
  std::optional<Engine::RenderView> view = Engine::MainCameraView(*scene_);
  if (!view) return std::nullopt;
  Engine::RenderTexture picture(Engine::Screen::Width(), Engine::Screen::Height());
  const bool drawn = play_.graphics->System().RenderToTexture(*scene_, *view, picture, true);
  play_.graphics->Renderer().ReleaseTarget(picture);
  if (!drawn) return std::nullopt;
  return picture;
}

bool OffscreenGame::Save(const std::string& path) const {
  const std::optional<Engine::RenderTexture> picture = Picture();
  return picture && Engine::Gl::WritePng(*picture, path);
}

}  // namespace App
