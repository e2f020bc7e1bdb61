#pragma once
#include <memory>

#include "engine/anim/AnimatorController.hpp"

// The hint cloud's animations, as editor data would hold them.
//
// The cloud (on the HelpCloud object, parameter "id"): 1 pops it up over 0.4 s and, once it stands,
// calls HelpCloud::StartShowAnimation; 2 shrinks it away over 0.3 s, first calling
// HelpCloud::HideAnimation. It starts hidden (scale 0, transparent).
std::shared_ptr<const Engine::AnimatorController> HelpCloudController();

// One inner group (recipe or target) for an AnimationManager: the triggers "show" and "hide" fade and
// grow it in, or out, over 0.25 s. It starts hidden.
std::shared_ptr<const Engine::AnimatorController> HintGroupController();

inline constexpr float CloudShowSeconds = 0.4f;
inline constexpr float CloudHideSeconds = 0.3f;
inline constexpr float GroupFadeSeconds = 0.25f;
