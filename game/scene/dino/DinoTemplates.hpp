#pragma once
#include <string>
#include <vector>

#include "engine/core/ObjectTemplate.hpp"
#include "engine/math/Math.hpp"
#include "game/scene/dino/DinoSkins.hpp"

class Dino;

// Where the dinosaur stands and what it carries, as the scene editor would hold it.
namespace DinoLayout {
// The model's feet, behind the table's far edge, so the head looms over the edge with its mouth at
// the win items' target (-1, 0.9, 10.6).
inline constexpr Engine::Vector3 Position{-1.0f, -1.0f, 12.0f};
// The mouth: a trigger named "Trigger" across the far edge and reaching down past it, so items pushed
// off the end are eaten as well as win items thrown in. World centre and size.
inline constexpr Engine::Vector3 MouthCenter{0.0f, -0.2f, 10.65f};
inline constexpr Engine::Vector3 MouthSize{5.0f, 3.6f, 1.5f};
// The body's press collider, in the model. It starts behind the mouth so that items falling off the
// table meet the mouth first; a press on the head still lands on it, since the ray runs on behind.
inline constexpr Engine::Vector3 PressCenter{0.0f, 1.6f, 0.35f};
inline constexpr Engine::Vector3 PressSize{2.4f, 3.4f, 1.9f};
}  // namespace DinoLayout

// Sets the animation each of the dinosaur's six roles plays.
void ApplyDinoRoles(Dino& dino);

// The template of one skin: an object named after the skin id with DinoRig, Animator (the parameter
// "animation"), Dino (animator and roles set), a BoxCollider for presses, the child "Trigger" (the mouth)
// and the model. Its data holds its pose (DinoTemplateData).
Engine::ObjectTemplatePtr MakeDinoTemplate(const DinoSkin& skin);

// Registers every skin's template under "Dino/<id>" (Dino/Dino-01 … Dino/Dino-09). The templates are
// built once per run and registered again by each call.
void RegisterDinoTemplates();
