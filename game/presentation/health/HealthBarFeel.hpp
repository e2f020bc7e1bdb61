#pragma once
#include "engine/core/Component.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Slider.hpp"

struct Eat;
struct TouchingDino;

// How the health bar feels: below lowShare it pulses (a beat of scale) and its fill warms from green
// to red, so a hungry dinosaur is noticed; a refill (an item eaten, a press that heals) pops the bar
// and flashes its fill bright. Only looks: the bar's value is the Health component's.
class HealthBarFeel : public Engine::Component {
 public:
  Engine::Ref<Engine::Slider> slider;
  Engine::Ref<Engine::Image> fill;
  float lowShare = 0.3f;
  float beatsPerSecond = 1.6f;
  float pulseScale = 0.1f;  // the beat's growth at an empty bar
  float healPopScale = 0.18f;
  float healSeconds = 0.45f;
  Engine::Color full = Engine::Color::Hex(0x5FD35B), low = Engine::Color::Hex(0xE8463A),
                flash = Engine::Color::Hex(0xD9FFD0);

  bool IsPulsing() const { return pulsing; }
  void OnEat(const Eat& record);
  void OnTouchingDino(const TouchingDino& record);

 protected:
  void Awake() override;
  void OnDestroy() override;
  void Update() override;

 private:
  float beat = 0.0f;
  float healLeft = 0.0f;
  bool pulsing = false;
};
