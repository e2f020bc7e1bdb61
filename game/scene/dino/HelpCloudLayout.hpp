#pragma once
#include "engine/core/Scene.hpp"

class HelpCloud;

// The hint cloud beside the dinosaur's head, laid out below `canvas` (reference units): a white cloud
// with a trail of thought bubbles towards the head, holding the target group (the goal icon's holder)
// and the recipe group (first input + second input = result). The cloud, both groups and their
// animators are wired to the HelpCloud, which is returned.
HelpCloud& BuildHelpCloud(Engine::Scene& scene, Engine::Transform& canvas);

namespace HelpCloudPlacement {
// The cloud's centre, from the canvas's top centre: up and to the right of the dinosaur's head, above
// the table's far end and the arcs the foods fly over it (win items fly off to the left, into the
// mouth), below the HUD's counters.
inline constexpr float X = 335.0f, Y = -365.0f, Width = 370.0f, Height = 230.0f;
// The goal icon's holder within the cloud when the level needs several (centred for one).
inline constexpr float TargetX = -50.0f, TargetY = 8.0f;
}  // namespace HelpCloudPlacement
