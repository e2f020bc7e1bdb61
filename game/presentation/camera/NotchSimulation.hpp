#pragma once
#include "engine/core/Component.hpp"

namespace Engine {
class RectTransform;
}

// A phone's notch and home bar on a desktop screen: keeps the screen's safe area inset by these
// many pixels at the top and the bottom (also after a resize, which resets the safe area) and
// paints the insets black on its own canvas, above everything, as the hardware would hide them.
class NotchSimulation : public Engine::Component {
 public:
  int insetTop = 0;
  int insetBottom = 0;
  Engine::RectTransform* topBar = nullptr;
  Engine::RectTransform* bottomBar = nullptr;

 protected:
  void Update() override;
};
