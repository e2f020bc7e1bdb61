#pragma once
#include "engine/core/Component.hpp"
#include "engine/math/Math.hpp"

namespace Engine {
class Image;
class RectTransform;
class Toggle;
}  // namespace Engine

// The look of an on/off switch: its knob sits at the track's right end while the toggle is on and
// at its left end while it is off, sliding across when it flips, and the track takes the colour of
// its state. It follows the toggle however the toggle was set (a click, a saved value shown
// without notice), so the switch never shows a state its toggle is not in.
class SwitchLook : public Engine::Component {
 public:
  Engine::Ref<Engine::Toggle> toggle;
  Engine::Ref<Engine::Image> track;
  Engine::Ref<Engine::RectTransform> knob;
  Engine::Color onColor{0.3f, 0.75f, 0.3f, 1.0f};
  Engine::Color offColor{0.85f, 0.8f, 0.75f, 1.0f};
  float travel = 100.0f;       // from the knob's centre at one end to the other, in canvas units
  float slideSeconds = 0.12f;  // real time for the whole way, whatever the time scale

  // Where the knob is along its way: 0 at the off end, 1 at the on end.
  float KnobPlace() const { return place_; }

 private:
  void Start() override;
  void LateUpdate() override;
  void Show();
  float place_ = 0.0f;
};
