#pragma once
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/math/Math.hpp"
#include "engine/ui/CanvasGroup.hpp"

namespace Engine {
class Camera;
}

// Labels drawn over the table give way to the foods flying behind them: while any item of the
// level is seen behind a label's rectangle, that label fades to fadedAlpha (through its own canvas
// group), and it comes back once the item has gone. Fades run on unscaled time, so a win item's slow
// motion does not hold a label faded.
class SeeThroughLabels : public Engine::Component {
 public:
  std::vector<Engine::Ref<Engine::CanvasGroup>> labels;
  float fadedAlpha = 0.3f;
  float fadePerSecond = 6.0f;  // opacity change per second

 protected:
  void LateUpdate() override;
};

// Where world points fall on a camera's screen, exactly as Camera::WorldToScreenPoint puts them,
// with what depends on the camera alone worked out once: every frame projects the eight corners
// of every item on the table.
class ScreenProjection {
 public:
  explicit ScreenProjection(const Engine::Camera& camera);
  Engine::Vector3 operator()(const Engine::Vector3& world) const;

 private:
  Engine::Quaternion toCamera_;
  Engine::Vector3 eye_;
  Engine::Vector2 half_;  // of the view at one unit of depth (perspective) or in world units
  bool orthographic_;
  float width_, height_;  // pixels
};
