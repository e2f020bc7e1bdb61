#pragma once
#include "engine/core/Scene.hpp"

class HelpCloud;

// The hint cloud beside the dinosaur's head, laid out below `canvas` (reference units): a white cloud
// with a trail of thought bubbles towards the head, holding the target group (the goal icon's holder)
// and the recipe group (first input + second input = result). The cloud, both groups and their
// animators are wired to the HelpCloud, which is returned.
HelpCloud& BuildHelpCloud(Engine::Scene& scene, Engine::Transform& canvas);

namespace HelpCloudPlacement {
// The cloud, from the canvas's top centre: right of the dinosaur's head (which the table camera shows
// about 100 left of the centre and 430 below the top) and below the HUD's counters.
inline constexpr float X = 270.0f, Y = -560.0f, Width = 440.0f, Height = 270.0f;
// The goal icon's holder within the cloud when the level needs several (centred for one).
inline constexpr float TargetX = -60.0f, TargetY = 10.0f;
}  // namespace HelpCloudPlacement
