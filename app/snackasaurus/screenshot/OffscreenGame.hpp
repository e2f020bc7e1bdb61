#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/snackasaurus/screenshot/PointerScript.hpp"
#include "app/snackasaurus/window/PlayScene.hpp"
#include "engine/core/Scene.hpp"
#include "engine/gl/EglOffscreenContext.hpp"
#include "engine/render/RenderTexture.hpp"

namespace App {

// The whole game drawn offscreen, with no display: an EGL surfaceless context, a 540 × 960 portrait
// screen unless told another size, silent sound, and frames of exactly 1/60 s, so a run with the same seed and script
// gives the same picture on every machine. Screenshots and the tests that look at them start from here.
class OffscreenGame {
 public:
  static constexpr float FrameSeconds = 1.0f / 60.0f;
  static constexpr int Width = 540;
  static constexpr int Height = 960;

  // Null, with the reason, when no offscreen context or renderer can be made here.
  // `width` × `height` pixels (the default portrait phone unless given), around the gameplay `mode`.
  static std::unique_ptr<OffscreenGame> Create(std::string& why, int width = Width, int height = Height,
                                               SceneMode mode = SceneMode::Game);
  ~OffscreenGame();

  Engine::Scene& Scene() const { return *scene_; }
  const PlayScene& Play() const { return play_; }
  int FramesRun() const { return frames_; }

  void Frames(int count);
  // Every frame is drawn at full size, as the window would (the default); without, frames are drawn
  // into a single pixel, which costs the rasteriser nothing, so tests play through seconds quickly.
  // Picture draws the moment at full size either way.
  void SetDrawEveryFrame(bool full);
  // Runs one step; false, with the reason, when a shot cannot be written.
  bool Run(const ScriptStep& step, std::string& why);
  bool Run(const std::vector<ScriptStep>& steps, std::string& why);

  // The frame as it is now, at full size (rows from the top); nothing before the first frame.
  std::optional<Engine::RenderTexture> Picture() const;
  bool Save(const std::string& path) const;

 private:
  OffscreenGame() = default;
  Engine::Vector2 ScreenPoint(Engine::Vector2 scriptPoint) const;

  std::unique_ptr<Engine::Gl::EglOffscreenContext> context_;
  std::unique_ptr<Engine::Scene> scene_;
  PlayScene play_;
  int frames_ = 0;
  bool drawEveryFrame_ = true;
};

}  // namespace App
