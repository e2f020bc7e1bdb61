#pragma once
#include "engine/core/Scene.hpp"

namespace App {

// The phone's back key (Esc in the window): clicks the back button of the open panel, the topmost
// one that takes a press now, exactly as a tap on it would (the level panel's abandons the level,
// the collection's and settings' return home). Does nothing, returning false, when no open panel
// has one that can be pressed (the home screen, a level whose end is being played out).
bool PressBack(Engine::Scene& scene);

}  // namespace App
