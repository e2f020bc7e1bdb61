#pragma once
#include "engine/core/Scene.hpp"

class Health;

// The dinosaur's health bar: a slider (0..1, not draggable, taking no touches) with a heart, laid out
// below `parent` in reference units, and the Health component on it, bound to the slider's value.
// Put it inside the level panel's content: that is inactive whenever no level is being played (before
// the start, under the revive offer and the summary), which is what keeps the bar from draining there.
Health& BuildHealthBar(Engine::Scene& scene, Engine::Transform& parent);

namespace HealthBarPlacement {
// From the parent's top-left corner: under the back button, on the score's row, left of the score and
// clear of the shot and goal counts on the right (a health level may count shots too).
inline constexpr float X = 235.0f, Y = -190.0f, Width = 300.0f, Height = 44.0f;
}  // namespace HealthBarPlacement
