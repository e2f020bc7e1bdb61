#pragma once
#include "engine/core/Component.hpp"
#include "engine/math/Math.hpp"

namespace Engine {
class Image;
class RectTransform;
}  // namespace Engine

// A touch marker for demonstrations: shown while the pointer is down, 75 canvas units right of and
// below the finger. Its object is active only when the controller's isTapUi is set.
class TapIcon : public Engine::Component {
 public:
  static constexpr Engine::Vector2 Offset{75.0f, -75.0f};

  Engine::Image* image = nullptr;               // on its own object, taken on the first frame
  Engine::RectTransform* rect = nullptr;        // its own, taken on the first frame
  Engine::RectTransform* canvasRect = nullptr;  // the canvas's rectangle; the marker's parent

  void Start() override;
  void Update() override;
};
