#pragma once
#include "engine/core/Component.hpp"

struct LevelSpawned;
struct Eat;
struct TouchingDino;
struct DinoRevived;
namespace Engine {
class Slider;
}

// The dinosaur's health bar in levels of type WithHealth: it drains while its object is active (a full
// bar lasts 40 s of game time at the controller's healthReductionRate 1), each item eaten refills
// healthRecoveryPercentage of it, a press on the resting dinosaur heals 0.2 at most once every 10 s, and
// a revive adds the record's Health. An empty bar publishes HealthIsOver; the controller decides.
//
// The component sits on the bar's object, which it shows only in health levels. The slider's range is
// 0..1 and its value-changed notification is bound to OnValueChanged; an object above the bar that is
// inactive while no level is played (the level panel's content) stops the drain.
class Health : public Engine::Component {
 public:
  static constexpr float DrainSeconds = 40.0f;  // a full bar at rate 1
  static constexpr float TouchHeal = 0.2f;
  static constexpr float TouchCooldown = 10.0f;  // s of game time, counted only while the bar is active

  Engine::Slider* healthSlider = nullptr;  // its value is the health
  float touchTime = 0.0f;                  // remaining cool-down of the touch heal; 0: a press may heal
  // Whether the latest press on the dinosaur healed; the dinosaur reads it right after publishing it.
  static inline bool isTouchHeal = false;

  // Bound to the slider's notification, which comes only when the value really changed.
  void OnValueChanged(float value);

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  void OnLevelSpawned(const LevelSpawned& e);
  void OnEat(const Eat& e);
  void OnTouchingDino(const TouchingDino& e);
  void OnDinoRevived(const DinoRevived& e);

 private:
  void Add(float amount);
};
