#include "game/presentation/health/HealthBarFeel.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "game/framework/events/Records.hpp"
#include "game/gameplay/health/Health.hpp"

void HealthBarFeel::Awake() {
  Orvel::Event<Eat>::AddListener(this, &HealthBarFeel::OnEat);
  Orvel::Event<TouchingDino>::AddListener(this, &HealthBarFeel::OnTouchingDino);
}

void HealthBarFeel::OnDestroy() {
  Orvel::Event<Eat>::RemoveListener(this, &HealthBarFeel::OnEat);
  Orvel::Event<TouchingDino>::RemoveListener(this, &HealthBarFeel::OnTouchingDino);
}

void HealthBarFeel::OnEat(const Eat&) {
  if (gameObject().ActiveInHierarchy()) healLeft = healSeconds;
}

// Heard after the bar's Health (which subscribed first) has judged the press.
void HealthBarFeel::OnTouchingDino(const TouchingDino&) {
  if (gameObject().ActiveInHierarchy() && Health::isTouchHeal) healLeft = healSeconds;
}

void HealthBarFeel::Update() {
  if (!slider) return;
  const float value = std::clamp(slider->Value(), 0.0f, 1.0f);
  const float dt = Engine::Time::UnscaledDeltaTime();
  pulsing = value < lowShare;
  float scale = 1.0f;
  if (pulsing) {
    beat += dt * beatsPerSecond;
    const float hunger = 1.0f - value / lowShare;  // 0 at the threshold, 1 empty
    scale += pulseScale * (0.4f + 0.6f * hunger) * std::pow(std::fabs(std::sin(beat * Engine::Math::Pi)), 3.0f);
  } else {
    beat = 0.0f;
  }
  Engine::Color colour = Engine::Lerp(low, full, std::clamp(value / lowShare, 0.0f, 1.0f));
  if (healLeft > 0.0f) {
    healLeft = std::max(0.0f, healLeft - dt);
    const float k = healLeft / healSeconds;  // 1 at the refill, 0 when over
    scale += healPopScale * std::sin(k * Engine::Math::Pi * 0.5f + Engine::Math::Pi * 0.5f * (1.0f - k)) * k;
    colour = Engine::Lerp(colour, flash, k);
  }
  transform().localScale = Engine::Vector3(scale, scale, 1.0f);
  if (fill) fill->color = colour;
}
