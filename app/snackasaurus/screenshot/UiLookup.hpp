#pragma once
#include <optional>
#include <string>

#include "engine/math/Math.hpp"

namespace Engine {
class GameObject;
class Scene;
}  // namespace Engine

namespace App {

// UI objects by name, for scripts that press and check what a player sees rather than pixels.
// A name is an object's own name ("PlayButton"), or a path of names down to it, each step below
// some ancestor named by the step before ("HomePanel/PlayButton"), for names used more than once.

// The first object of that name that is shown now: active, a UI rectangle of some size that lies on
// the screen at least in part, not faded out by its groups, and drawing something itself or below
// it. Null, with the reason, otherwise.
Engine::GameObject* FindShownUi(const Engine::Scene& scene, const std::string& name, std::string& why);

// The screen point (engine pixels) a press on the named object goes to: its centre, when a touch
// there reaches its own control and that control takes presses now. Nothing, with the reason
// (absent, not shown, covered by another control, greyed out, not a control at all), otherwise.
std::optional<Engine::Vector2> PressPointOfUi(Engine::Scene& scene, const std::string& name, std::string& why);

}  // namespace App
